// Where the work page's info bars stand. The page scrolls its columns as one tall content
// widget, so a bar on a widget inside it (the browser, a panel) would stand at that widget's
// edge, which may be far outside the window. Every bar of the page goes on the host found here.
#pragma once

class QWidget;

namespace qm::view {

// The outermost scroll area among `widget` and its ancestors: its own frame never moves with
// any scrolling inside it (on the work page, the page itself). `widget` when none is a scroll
// area (a panel shown on its own).
QWidget *bar_host(QWidget *widget);

} // namespace qm::view
