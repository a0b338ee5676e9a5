/*
 * Checks how paths become file URIs and how a section of the guide is addressed.
 */
#include "guide/GuideLink.h"

#include <gtest/gtest.h>

namespace {

TEST(GuideLink, FileUrisEncodeWhatAPathMayNotHold) {
    struct Case {
        const char* path;
        const char* uri;
    };
    // Encoding works byte by byte, so the two bytes of one letter become %C3%A9. Slashes stay, and
    // only absolute paths get the scheme.
    const Case cases[] = {
        {"/usr/share/doc/varnel/varnel.html", "file:///usr/share/doc/varnel/varnel.html"},
        {"/home/a user/.local/share/doc/varnel/varnel.html",
         "file:///home/a%20user/.local/share/doc/varnel/varnel.html"},
        {"/opt/caf\xC3\xA9/v~1_2-3", "file:///opt/caf%C3%A9/v~1_2-3"},
        {"/odd/#?%:@+", "file:///odd/%23%3F%25%3A%40%2B"},
        {"maps/a b.vnl", "maps/a%20b.vnl"}, // a relative path stays a relative reference
    };
    for (const Case& c : cases)
        EXPECT_EQ(FileUri(c.path), c.uri) << c.path;
}

TEST(GuideLink, SectionsAreAnchoredByTheirCode) {
    // The # is added after encoding; FileUri would turn it into %23.
    EXPECT_EQ(GuideSectionUri("V101"), FileUri(VARNEL_INSTALLED_GUIDE) + "#V101");
}

} // namespace
