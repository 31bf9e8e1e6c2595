// Which outside addresses may go to the desktop's browser.
#include "common/net/web_link.h"

#include <gtest/gtest.h>

namespace {

// Runs a table of address texts through web_link and compares each result with the expected URL,
// or expects no value where the row holds nullptr.
TEST(WebLink, OnlyWellFormedHttpAddresses)
{
    const struct
    {
        const char *text;
        const char *url; // nullptr: refused
    } cases[] = {
        {"https://example.org/dl?v=2", "https://example.org/dl?v=2"},
        {"HTTP://Example.org", "http://example.org"},
        {" https://example.org/x ", "https://example.org/x"},
        {"file:///etc/passwd", nullptr},
        {"javascript:alert(1)", nullptr},
        {"https:///no-host", nullptr},
        {"example.org/relative", nullptr},
        {"https://exa mple.org", nullptr},
        {"", nullptr},
    };
    for (const auto &c : cases) {
        const std::optional<QUrl> url = qm::net::web_link(QString::fromUtf8(c.text));
        // An empty optional never equals a QUrl, so a wrongly refused address fails here without
        // being dereferenced.
        if (c.url)
            EXPECT_EQ(url, QUrl(QString::fromUtf8(c.url))) << c.text;
        else
            EXPECT_FALSE(url) << c.text;
    }
}

} // namespace
