#pragma once

#include <windows.h>

#include <string>
#include <vector>

// Growable UTF-16 string. Lengths and indices count UTF-16 units; every index argument is
// clamped to the string, so out-of-range slices give shorter or empty results, never a fault.
class CString
{
public:
    CString() = default;
    CString(LPCWSTR text);             // NULL gives an empty string
    CString(LPCWSTR text, int length); // at most length units of text
    CString(WCHAR ch, int repeat = 1);
    CString(const CString&) = default;
    CString(CString&&) noexcept = default;
    CString& operator=(const CString&) = default;
    CString& operator=(CString&&) noexcept = default;
    CString& operator=(LPCWSTR text);

    int GetLength() const { return static_cast<int>(m_text.size()); }
    bool IsEmpty() const { return m_text.empty(); }
    void Empty() { m_text.clear(); }
    LPCWSTR GetString() const { return m_text.c_str(); }
    operator LPCWSTR() const { return m_text.c_str(); }
    WCHAR GetAt(int index) const;    // 0 outside the string
    void SetAt(int index, WCHAR ch); // ignored outside the string

    CString& operator+=(const CString& text);
    CString& operator+=(LPCWSTR text);
    CString& operator+=(WCHAR ch);
    friend CString operator+(const CString& a, const CString& b);
    friend CString operator+(const CString& a, LPCWSTR b);
    friend CString operator+(LPCWSTR a, const CString& b);
    friend CString operator+(const CString& a, WCHAR b);

    // printf formatting with the C runtime's wide rules: %s takes a wide string, %S a narrow one.
    // A bad format leaves the string empty and returns false.
    bool Format(LPCWSTR format, ...);
    bool FormatV(LPCWSTR format, va_list args);
    bool AppendFormat(LPCWSTR format, ...);

    // <0, 0, >0 like wcscmp. CompareNoCase folds only A-Z, as the program's name lookups require.
    int Compare(LPCWSTR text) const;
    int CompareNoCase(LPCWSTR text) const;
    friend bool operator==(const CString& a, const CString& b) { return a.m_text == b.m_text; }
    friend bool operator==(const CString& a, LPCWSTR b) { return a.Compare(b) == 0; }
    friend bool operator==(LPCWSTR a, const CString& b) { return b.Compare(a) == 0; }
    friend bool operator!=(const CString& a, const CString& b) { return !(a == b); }
    friend bool operator!=(const CString& a, LPCWSTR b) { return !(a == b); }
    friend bool operator!=(LPCWSTR a, const CString& b) { return !(a == b); }
    friend bool operator<(const CString& a, const CString& b) { return a.m_text < b.m_text; }

    // Searches give the index of the first match at or after start, or -1.
    int Find(WCHAR ch, int start = 0) const;
    int Find(LPCWSTR text, int start = 0) const;
    int FindOneOf(LPCWSTR chars) const;
    int ReverseFind(WCHAR ch) const;

    CString Left(int count) const;
    CString Right(int count) const;
    CString Mid(int first) const;
    CString Mid(int first, int count) const;

    // Edits return the new length, or the number of replacements for Replace.
    int Insert(int index, LPCWSTR text);
    int Insert(int index, WCHAR ch);
    int Delete(int index, int count = 1);
    int Replace(LPCWSTR oldText, LPCWSTR newText); // every occurrence
    int Replace(WCHAR oldCh, WCHAR newCh);
    bool ReplaceFirst(LPCWSTR oldText, LPCWSTR newText);

    CString& MakeUpper(); // whole Unicode case mapping of the system
    CString& MakeLower();
    CString& Trim(); // white space at both ends
    CString& TrimLeft();
    CString& TrimRight();
    CString& Trim(LPCWSTR chars);
    CString& TrimLeft(LPCWSTR chars);
    CString& TrimRight(LPCWSTR chars);

    // Direct access for Win32 calls that fill a buffer: GetBuffer gives room for at least
    // minLength units plus a NUL; ReleaseBuffer takes the length given, or up to the first NUL.
    LPWSTR GetBuffer(int minLength = 0);
    LPWSTR GetBufferSetLength(int length);
    void ReleaseBuffer(int newLength = -1);

    // UTF-8 conversions; invalid input bytes become U+FFFD. length -1 means NUL-terminated.
    static CString FromUtf8(const char* text, int length = -1);
    std::string ToUtf8() const;

private:
    std::wstring m_text;
};

using CStringArray = std::vector<CString>;

// The program's name lookups compare case-insensitively with only A-Z folded.
inline WCHAR FoldAsciiUpper(WCHAR ch)
{
    return (ch >= L'a' && ch <= L'z') ? static_cast<WCHAR>(ch - L'a' + L'A') : ch;
}
