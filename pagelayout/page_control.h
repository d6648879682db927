#pragma once
// Setting the page scroll bar and the page status text of the Page Layout page
// to a page after a frame command has changed the frames' pages.

class Window1;

namespace pagelayout {

// The scroll bar runs from 1 to the page count with `page` as its value and is
// enabled only with two or more pages; the status reads "Page 2 of 3", or
// "Page 1 of 1" for one page. A count not yet set (0) shows as one page.
void refreshPageControl(Window1& w, int page);

} // namespace pagelayout
