/*
 * Drives a wide-character string class through small independent cases, each building its own
 * strings, applying operations and comparing the contents. EXPECT_STREQ takes the objects directly
 * because they convert to LPCWSTR. Null pointers, out-of-range positions and empty patterns are
 * ordinary inputs here with fixed outcomes, such as an empty string, -1 or no change, so callers
 * may depend on those results.
 */
#include "framework/CString.h"

#include <gtest/gtest.h>

TEST(FrameworkCString, NullAndBoundsAreHarmless)
{
    CString s(static_cast<LPCWSTR>(nullptr));
    EXPECT_TRUE(s.IsEmpty());
    s = static_cast<LPCWSTR>(nullptr);
    EXPECT_STREQ(L"", s);
    s += static_cast<LPCWSTR>(nullptr);
    EXPECT_EQ(0, s.GetLength());

    CString abc(L"abc");
    EXPECT_EQ(L'\0', abc.GetAt(-1));
    EXPECT_EQ(L'\0', abc.GetAt(3));
    // Index 7 lies past the three characters, so the write is dropped instead of growing the
    // string.
    abc.SetAt(7, L'x');
    EXPECT_STREQ(L"abc", abc);
    EXPECT_STREQ(L"ab", CString(L"abcdef", 2));
    // The count is an upper limit: copying stops at the terminator after two characters and does
    // not read ten.
    EXPECT_STREQ(L"ab", CString(L"ab", 10));
    EXPECT_STREQ(L"---", CString(L'-', 3));
}

TEST(FrameworkCString, Slices)
{
    // The text has 12 characters. Counts are clamped to what exists, so Mid(10, 99) gives the last
    // two. A negative start becomes 0 without shortening the count, which is why Mid(-3, 2) is
    // "He".
    const CString s(L"Hello, world");
    struct Case
    {
        CString got;
        LPCWSTR want;
    } cases[] = {
        {s.Left(5), L"Hello"},  {s.Left(-1), L""},      {s.Left(99), L"Hello, world"},
        {s.Right(5), L"world"}, {s.Right(0), L""},      {s.Right(99), L"Hello, world"},
        {s.Mid(7), L"world"},   {s.Mid(7, 2), L"wo"},   {s.Mid(-3, 2), L"He"},
        {s.Mid(20), L""},       {s.Mid(10, 99), L"ld"}, {s.Mid(3, -1), L""},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(c.want, c.got);
}

TEST(FrameworkCString, Find)
{
    const CString s(L"a.b.c");
    EXPECT_EQ(1, s.Find(L'.'));
    // The dots sit at 1 and 3. A search from 2 still reports a position counted from the start of
    // the string.
    EXPECT_EQ(3, s.Find(L'.', 2));
    EXPECT_EQ(-1, s.Find(L'.', 4));
    // A negative start finds nothing, unlike Mid, which clamps it to 0.
    EXPECT_EQ(-1, s.Find(L'.', -1));
    EXPECT_EQ(-1, s.Find(L'.', 99));
    EXPECT_EQ(2, s.Find(L"b.c"));
    EXPECT_EQ(-1, s.Find(L"b.c", 3));
    EXPECT_EQ(-1, s.Find(static_cast<LPCWSTR>(nullptr)));
    EXPECT_EQ(3, s.ReverseFind(L'.'));
    EXPECT_EQ(-1, s.ReverseFind(L'x'));
    // The earliest match in the text wins, not the order of the set: b is at 2 and c at 4.
    EXPECT_EQ(2, s.FindOneOf(L"cb"));
    EXPECT_EQ(-1, s.FindOneOf(L""));
}

TEST(FrameworkCString, CompareNoCaseFoldsOnlyAsciiLetters)
{
    EXPECT_EQ(0, CString(L"Button_Apply").CompareNoCase(L"BUTTON_APPLY"));
    EXPECT_NE(0, CString(L"\u00e9").CompareNoCase(L"\u00c9"));
    EXPECT_LT(CString(L"abc").CompareNoCase(L"ABD"), 0);
    EXPECT_GT(CString(L"abcd").CompareNoCase(L"ABC"), 0);
    // Folding to upper case puts '_' (0x5F) after the letters, as upper-case comparison does.
    EXPECT_GT(CString(L"a_").CompareNoCase(L"AZ"), 0);
    EXPECT_GT(CString(L"a").CompareNoCase(nullptr), 0);

    EXPECT_NE(0, CString(L"abc").Compare(L"ABC"));
    EXPECT_TRUE(CString(L"x") == L"x");
    EXPECT_TRUE(L"x" != CString(L"X"));
    EXPECT_TRUE(CString(L"a") < CString(L"b"));
}

TEST(FrameworkCString, Format)
{
    CString s;
    EXPECT_TRUE(s.Format(L"%s=%d (%.3f) 0x%x %c %S", L"key", -7, 1.0015, 0x2a, L'Z', "narrow"));
    EXPECT_STREQ(L"key=-7 (1.002) 0x2a Z narrow", s);
    EXPECT_TRUE(s.AppendFormat(L"|%02d", 5));
    EXPECT_STREQ(L"key=-7 (1.002) 0x2a Z narrow|05", s);

    CString self(L"abc");
    // The argument points into the string being overwritten, so the result must be complete before
    // the old buffer is released or changed.
    EXPECT_TRUE(self.Format(L"[%s]", self.GetString()));
    EXPECT_STREQ(L"[abc]", self);

    CString big;
    EXPECT_TRUE(big.Format(L"%s%s", CString(L'x', 5000).GetString(), L"!"));
    EXPECT_EQ(5001, big.GetLength());

    // A failed format also clears the previous text.
    EXPECT_FALSE(s.Format(nullptr));
    EXPECT_TRUE(s.IsEmpty());
}

TEST(FrameworkCString, Edits)
{
    CString s(L"a\\nb\\nc");
    // The source holds a backslash and an n as two characters; just the first such pair becomes a
    // real line break.
    EXPECT_TRUE(s.ReplaceFirst(L"\\n", L"\r\n"));
    EXPECT_STREQ(L"a\r\nb\\nc", s);
    EXPECT_FALSE(s.ReplaceFirst(L"zz", L"y"));
    EXPECT_FALSE(s.ReplaceFirst(L"", L"y"));

    CString all(L"aaa");
    // Scanning resumes behind the inserted text, so three letters become six instead of matching
    // the replacement again.
    EXPECT_EQ(3, all.Replace(L"a", L"aa"));
    EXPECT_STREQ(L"aaaaaa", all);
    EXPECT_EQ(3, all.Replace(L"aa", L""));
    EXPECT_TRUE(all.IsEmpty());
    EXPECT_EQ(0, all.Replace(L"", L"x"));
    CString chars(L"a-b-c");
    EXPECT_EQ(2, chars.Replace(L'-', L'+'));
    EXPECT_STREQ(L"a+b+c", chars);

    CString e(L"abc");
    // Insert and Delete return the new length: 3 + 2 = 5 here, and 6 - 2 = 4 below.
    EXPECT_EQ(5, e.Insert(1, L"XY"));
    EXPECT_STREQ(L"aXYbc", e);
    e.Insert(99, L'!');
    EXPECT_STREQ(L"aXYbc!", e);
    EXPECT_EQ(4, e.Delete(1, 2));
    EXPECT_STREQ(L"abc!", e);
    e.Delete(3, 99);
    e.Delete(-5, 0);
    EXPECT_STREQ(L"abc", e);
}

TEST(FrameworkCString, CaseAndTrim)
{
    CString s(L"Stra\u00dfe \u00e9t\u00e9");
    s.MakeUpper();
    // The sharp s has no single-character capital and stays, while the accented letters do change,
    // unlike in CompareNoCase.
    EXPECT_STREQ(L"STRA\u00dfE \u00c9T\u00c9", s);
    s.MakeLower();
    EXPECT_STREQ(L"stra\u00dfe \u00e9t\u00e9", s);

    CString t(L" \t x y \r\n");
    // Trimming edits the string in place, so each check works on a copy of t.
    EXPECT_STREQ(L"x y", CString(t).Trim());
    EXPECT_STREQ(L"x y \r\n", CString(t).TrimLeft());
    EXPECT_STREQ(L" \t x y", CString(t).TrimRight());
    EXPECT_STREQ(L"", CString(L"   ").Trim());
    EXPECT_STREQ(L"b", CString(L"\\\\b\\").Trim(L"\\"));
    EXPECT_STREQ(L"", CString(L"\\\\").TrimRight(L"\\"));
    EXPECT_STREQ(L"C:\\dir", CString(L"C:\\dir\\").TrimRight(L"\\"));
}

TEST(FrameworkCString, Buffer)
{
    CString s;
    LPWSTR p = s.GetBuffer(MAX_PATH);
    ASSERT_NE(nullptr, p);
    wcscpy(p, L"filled");
    // Writing through the pointer leaves the stored length behind; this call measures up to the
    // terminator and brings it to 6.
    s.ReleaseBuffer();
    EXPECT_EQ(6, s.GetLength());
    EXPECT_STREQ(L"filled", s);

    wcscpy(s.GetBuffer(), L"ab");
    s.ReleaseBuffer(1);
    EXPECT_STREQ(L"a", s);

    // The existing "a" is kept at index 0, so two writes complete "abc". The later 99 is cut to
    // the three characters available.
    p = s.GetBufferSetLength(3);
    p[1] = L'b';
    p[2] = L'c';
    s.ReleaseBuffer(99);
    EXPECT_STREQ(L"abc", s);
}

TEST(FrameworkCString, Utf8RoundTrip)
{
    const CString text(L"Gr\u00fc\u00dfe \u65e5\u672c \U0001F600");
    const std::string utf8 = text.ToUtf8();
    // The literal is split before the e because a hex escape swallows any hex digits that follow
    // it.
    EXPECT_EQ("Gr\xc3\xbc\xc3\x9f"
              "e \xe6\x97\xa5\xe6\x9c\xac \xf0\x9f\x98\x80",
              utf8);
    EXPECT_STREQ(text, CString::FromUtf8(utf8.c_str()));
    // The length counts bytes of UTF-8, not characters.
    EXPECT_STREQ(L"Gr", CString::FromUtf8(utf8.c_str(), 2));
    EXPECT_TRUE(CString::FromUtf8(nullptr).IsEmpty());
    EXPECT_TRUE(CString().ToUtf8().empty());
    // The byte 0xFF cannot occur in UTF-8 and turns into one replacement character; the text
    // around it survives.
    EXPECT_STREQ(L"a\ufffdb",
                 CString::FromUtf8("a\xff"
                                   "b"));
}

TEST(FrameworkCString, Concatenation)
{
    CString a(L"ab");
    EXPECT_STREQ(L"abcd", a + L"cd");
    // A literal on the left has no member functions, so this needs an operator outside the class.
    // None of these sums changes a.
    EXPECT_STREQ(L"cdab", L"cd" + a);
    EXPECT_STREQ(L"abab", a + a);
    EXPECT_STREQ(L"ab!", a + L'!');
    CStringArray names{L"one", L"two"};
    EXPECT_STREQ(L"two", names[1]);
}
