#pragma once
// The display order of the contact sheet: entry p of the order (p from 1 to
// the image count) is the image number shown at position p. The operations
// keep the entries 1 to count a permutation and never touch entry 0 or an
// entry above count, whatever position they are asked to move.
//
// Order is any indexable container of int (entries 0 to at least count);
// Suppressed any indexable container of bool by image number.

#include <algorithm>

namespace veluma::display_order {

// The image at position a moves to position 1.
template <class Order> void move_to_front(Order& order, int count, int a) {
    if (a <= 1 || a > count) return;
    const int image = order[a];
    for (int p = a; p >= 2; --p)
        order[p] = order[p - 1];
    order[1] = image;
}

// The image at position a moves to position count.
template <class Order> void move_to_back(Order& order, int count, int a) {
    if (a < 1 || a >= count) return;
    const int image = order[a];
    for (int p = a; p <= count - 1; ++p)
        order[p] = order[p + 1];
    order[count] = image;
}

// The image at position a moves by b places (towards the end for positive b).
// Steps that would leave the positions 1 to count are not made.
template <class Order> void move_thumb_order(Order& order, int count, int a, int b) {
    if (a < 1 || a > count) return;
    const int step = b > 0 ? 1 : -1;
    for (int n = b > 0 ? b : -b; n > 0; --n) {
        const int next = a + step;
        if (next < 1 || next > count) return;
        std::swap(order[a], order[next]);
        a = next;
    }
}

// Every suppressed image moves behind all others; both groups keep their
// relative order (a stable partition), and an order already of that form stays.
template <class Order, class Suppressed>
void thumb_sort(Order& order, int count, const Suppressed& suppressed) {
    if (count < 2) return;
    std::stable_partition(&order[1], &order[1] + count, [&suppressed, count](int image) {
        return image < 1 || image > count || !suppressed[image];
    });
}

// Positions 1 to last hold their own number.
template <class Order> void reset_identity(Order& order, int last) {
    for (int p = 1; p <= last; ++p)
        order[p] = p;
}

} // namespace veluma::display_order
