#pragma once
// The decode budget: one bound, for the whole program, on the memory of the
// pictures being decoded at once on every thread together. Each decode holds
// the bytes it takes at its peak while it runs and waits, in the order the
// decodes asked, until the decodes under way leave it room; a decode larger
// than the whole budget waits until no other runs and then runs alone. So any
// number of workers decode within the budget, and what a file decodes to
// never depends on what decodes beside it.
//
// No decode waits while it holds budget: once a thread holds some, its further
// holds are added at once. So a decode under way always runs to its end, and
// a wait for budget always ends.
//
// Decoded pictures kept for later (ahead of their drawing, or a page on its
// way to its file) hold their bytes too, until they are dropped: the budget
// bounds every picture decoded and not yet drawn. A wait counts them; when
// what fills the budget is pictures kept for the window thread, which waits,
// the window thread lets the one it needs last go (see
// setKeptPictureRelease), so its wait ends too.

#include <functional>

#include <QtGlobal>

#include "platform/picture_budget.h"

namespace veluma {

// The bytes of the largest picture the program decodes (kPictureBudgetPixels
// at 32 bits a pixel): the decodes under way together take no more than one
// such picture alone.
inline constexpr qint64 kDecodeBudgetBytes = 4 * kPictureBudgetPixels;

// The budget in bytes: by default kDecodeBudgetBytes. Set to bytes above 0 for
// that budget, 0 for the default; set it only while no decode runs.
void setDecodeBudget(qint64 bytes);
qint64 decodeBudget();

// The most the budget held at once, decodes under way and pictures kept
// together, since the last reset.
qint64 decodeBudgetMost();
void resetDecodeBudgetMost();

// How the window thread makes room while it waits and pictures kept for it
// fill the budget: the function drops one such picture (the one needed last)
// and says whether it dropped one. Returns the function it replaces; empty
// for none.
std::function<bool()> setKeptPictureRelease(std::function<bool()> release);

// The bytes a decode takes at its peak, held from construction to destruction
// on the thread that made it (see AheadDecode for holds that last longer).
class DecodeHold {
  public:
    explicit DecodeHold(qint64 bytes);
    ~DecodeHold();
    DecodeHold(const DecodeHold&) = delete;
    DecodeHold& operator=(const DecodeHold&) = delete;

    // False in an AheadDecode that found no room: the decode must not run.
    bool granted() const { return granted_; }

  private:
    qint64 bytes_ = 0;
    bool granted_ = true;
    bool owned_ = false; // the bytes go back at destruction, not with a scope
};

// The bytes of a decoded picture kept for later: taken from the budget's room
// when the decode ended, given back when the token goes, on any thread.
class KeptDecode {
  public:
    KeptDecode() = default;
    ~KeptDecode();
    KeptDecode(KeptDecode&& other) noexcept;
    KeptDecode& operator=(KeptDecode&& other) noexcept;
    KeptDecode(const KeptDecode&) = delete;
    KeptDecode& operator=(const KeptDecode&) = delete;

    qint64 bytes() const { return bytes_; }

  private:
    friend class AheadDecode;
    friend class HeldPicture;
    friend KeptDecode waitToKeep(qint64 bytes);
    qint64 bytes_ = 0;
};

// Room for a picture that exists already and is kept for later (a finished
// page on its way to its file): waits for it as a decode does, then keeps it.
// A picture larger than the whole budget counts as the whole budget.
KeptDecode waitToKeep(qint64 bytes);

// A kept picture that its thread now works on: its bytes stay held, as a
// decode of that thread, until it goes, so the thread's further decodes are
// added at once rather than waited for. Made and dropped on one thread.
class HeldPicture {
  public:
    HeldPicture() = default;
    explicit HeldPicture(KeptDecode kept);
    ~HeldPicture();
    HeldPicture(HeldPicture&& other) noexcept;
    HeldPicture& operator=(HeldPicture&& other) noexcept;
    HeldPicture(const HeldPicture&) = delete;
    HeldPicture& operator=(const HeldPicture&) = delete;

  private:
    void release();
    qint64 bytes_ = 0;
};

// The decodes of one picture kept ahead of its use, while the scope lives on
// its thread. A worker decodes such a picture only when the budget has room
// for it now: the scope's first hold takes its bytes if the decodes under way
// and the pictures already kept leave room, and is refused otherwise, as is
// every hold after it. The later holds are added at once, and all keep their
// bytes until the scope ends, so the work on the decoded picture stays within
// the budget too; keep() then hands the picture's bytes to a token that
// holds them until the picture is taken.
//
// On the window thread the scope's first hold waits like any other, since the
// window thread uses at once what it decodes. A scope made inside another on
// one thread joins it.
class AheadDecode {
  public:
    AheadDecode();
    ~AheadDecode();
    AheadDecode(const AheadDecode&) = delete;
    AheadDecode& operator=(const AheadDecode&) = delete;

    bool refused() const;
    // Ends the scope's decodes, keeping `bytes` of the budget for their picture
    // until the token goes; the rest goes back now. Empty for a refused scope
    // and for one that joined another (the outer scope keeps it all).
    KeptDecode keep(qint64 bytes);

  private:
    friend class DecodeHold;
    AheadDecode* outer_ = nullptr;
    qint64 held_ = 0;
    bool admitted_ = false;
    bool refused_ = false;
};

} // namespace veluma
