// Opening a web address in the user's default browser, behind a seam that tests replace.
#pragma once

#include <QUrl>

#include <functional>

namespace qm {

// Hands the address to the desktop; when it cannot be opened nothing is reported.
void open_url(const QUrl &url);

// Replaces the opener (tests record the address instead); an empty function restores the
// desktop's.
void set_url_opener(std::function<void(const QUrl &)> opener);

} // namespace qm
