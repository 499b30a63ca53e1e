/*
 * Tests host::save_filter_for, which names its filter after the text past the last dot and matches
 * that extension in any case: each letter is bracketed with its own case first, '*' is bracketed
 * to match itself, and digits stay.
 */
#include <gtest/gtest.h>

#include "save_filter.hpp"

namespace {

TEST(SaveFilter, OneFilterNamedAfterTheLastExtension) {
    const struct {
        const char* name;
        const char* filter;
        const char* pattern;
    } cases[] = {
        {"2024年度.timetable.json", "json", "*.[jJ][sS][oO][nN]"},
        {"教育課程.xlsx", "xlsx", "*.[xX][lL][sS][xX]"},
        {"REPORT.PDF", "PDF", "*.[Pp][Dd][Ff]"},
        {"table.v2", "v2", "*.[vV]2"},
        {"odd.a*b", "a*b", "*.[aA][*][bB]"},
        {"folder.d/notes.txt", "txt", "*.[tT][xX][tT]"},
    };
    for (const auto& c : cases) {
        const auto filter = host::save_filter_for(c.name);
        ASSERT_TRUE(filter.has_value()) << c.name;
        EXPECT_EQ(filter->name, c.filter) << c.name;
        EXPECT_EQ(filter->pattern, c.pattern) << c.name;
    }
}

// A leading dot, a trailing dot, or a dot only in a directory name gives no extension.
TEST(SaveFilter, NoFilterWithoutAnExtension) {
    for (const char* name : {"timetable", "", ".profile", "draft.", "folder.d/notes"})
        EXPECT_FALSE(host::save_filter_for(name).has_value()) << name;
}

}  // namespace
