/*
 * Implements the string over a std::wstring, turning int arguments and NULL pointers into values
 * the standard class accepts. Indices pass through Clamp or a range check and text pointers mostly
 * through Safe before they reach m_text. Slices build a new string, while edits and trims change
 * this one in place. Formatting and the UTF-8 conversions work in two passes, the first to measure
 * and the second to write.
 */
#include "framework/CString.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cwchar>

namespace {

// Clamp(7, 0, 5) gives 5 and Clamp(-2, 0, 5) gives 0.
int Clamp(int value, int low, int high)
{
    return std::max(low, std::min(value, high));
}

// Building or searching a std::wstring with a null pointer is undefined, hence the empty text
// instead.
LPCWSTR Safe(LPCWSTR text)
{
    return text ? text : L"";
}

bool IsSpace(WCHAR ch)
{
    return iswspace(ch) != 0;
}

} // namespace

CString::CString(LPCWSTR text) : m_text(Safe(text)) {}

CString::CString(LPCWSTR text, int length)
{
    // The text ends at a NUL or at length, whichever comes first, so it needs no terminator within
    // length units: "ab" with length 10 gives two units.
    if (text && length > 0)
        m_text.assign(text, wcsnlen(text, static_cast<size_t>(length)));
}

CString::CString(WCHAR ch, int repeat)
{
    if (repeat > 0)
        m_text.assign(static_cast<size_t>(repeat), ch);
}

CString& CString::operator=(LPCWSTR text)
{
    m_text = Safe(text);
    return *this;
}

WCHAR CString::GetAt(int index) const
{
    // The position just past the end counts as outside too.
    return (index >= 0 && index < GetLength()) ? m_text[index] : L'\0';
}

void CString::SetAt(int index, WCHAR ch)
{
    if (index >= 0 && index < GetLength())
        m_text[index] = ch;
}

CString& CString::operator+=(const CString& text)
{
    m_text += text.m_text;
    return *this;
}

CString& CString::operator+=(LPCWSTR text)
{
    m_text += Safe(text);
    return *this;
}

CString& CString::operator+=(WCHAR ch)
{
    m_text += ch;
    return *this;
}

CString operator+(const CString& a, const CString& b)
{
    CString result(a);
    return result += b;
}

CString operator+(const CString& a, LPCWSTR b)
{
    CString result(a);
    return result += b;
}

CString operator+(LPCWSTR a, const CString& b)
{
    CString result(a);
    return result += b;
}

CString operator+(const CString& a, WCHAR b)
{
    CString result(a);
    return result += b;
}

bool CString::Format(LPCWSTR format, ...)
{
    va_list args;
    va_start(args, format);
    const bool ok = FormatV(format, args);
    va_end(args);
    return ok;
}

bool CString::FormatV(LPCWSTR format, va_list args)
{
    // Built aside first: an argument may point into this string.
    if (!format) {
        m_text.clear();
        return false;
    }
    // Measuring uses up a va_list, so it works on a copy and args stays fresh for the real
    // formatting.
    va_list measure;
    va_copy(measure, args);
    const int length = _vscwprintf(format, measure);
    va_end(measure);
    if (length < 0) {
        m_text.clear();
        return false;
    }
    // One unit more for the terminating NUL, dropped again below: "%d" with 42 measures 2,
    // allocates 3 and ends with length 2.
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    if (_vsnwprintf(&text[0], text.size(), format, args) < 0) {
        m_text.clear();
        return false;
    }
    text.resize(static_cast<size_t>(length));
    m_text.swap(text);
    return true;
}

bool CString::AppendFormat(LPCWSTR format, ...)
{
    // Formatting into a separate string lets arguments point into this one, and a failure leaves
    // the existing text unchanged, unlike Format.
    CString tail;
    va_list args;
    va_start(args, format);
    const bool ok = tail.FormatV(format, args);
    va_end(args);
    if (ok)
        m_text += tail.m_text;
    return ok;
}

int CString::Compare(LPCWSTR text) const
{
    // The comparison ends at the first NUL, whereas operator== on two CString objects compares
    // their full lengths.
    return wcscmp(m_text.c_str(), Safe(text));
}

int CString::CompareNoCase(LPCWSTR text) const
{
    const WCHAR* a = m_text.c_str();
    const WCHAR* b = Safe(text);
    // Letters are ordered as capitals, so "a" sorts before "_", the reverse of Compare. A shorter
    // string meets its NUL first and sorts before a longer one that begins with it.
    for (;; ++a, ++b) {
        const WCHAR ca = FoldAsciiUpper(*a);
        const WCHAR cb = FoldAsciiUpper(*b);
        if (ca != cb)
            return ca < cb ? -1 : 1;
        if (ca == L'\0')
            return 0;
    }
}

int CString::Find(WCHAR ch, int start) const
{
    // A start equal to the length is allowed and simply finds nothing.
    if (start < 0 || start > GetLength())
        return -1;
    const size_t at = m_text.find(ch, static_cast<size_t>(start));
    return at == std::wstring::npos ? -1 : static_cast<int>(at);
}

int CString::Find(LPCWSTR text, int start) const
{
    // An empty text matches at start itself, even at the very end.
    if (!text || start < 0 || start > GetLength())
        return -1;
    const size_t at = m_text.find(text, static_cast<size_t>(start));
    return at == std::wstring::npos ? -1 : static_cast<int>(at);
}

int CString::FindOneOf(LPCWSTR chars) const
{
    const size_t at = m_text.find_first_of(Safe(chars));
    return at == std::wstring::npos ? -1 : static_cast<int>(at);
}

int CString::ReverseFind(WCHAR ch) const
{
    const size_t at = m_text.rfind(ch);
    return at == std::wstring::npos ? -1 : static_cast<int>(at);
}

CString CString::Left(int count) const
{
    return Mid(0, count);
}

CString CString::Right(int count) const
{
    // Clamped before the subtraction, so that the start cannot become negative: Right(10) of a
    // three-unit string gives all three.
    count = Clamp(count, 0, GetLength());
    return Mid(GetLength() - count, count);
}

CString CString::Mid(int first) const
{
    // The length is more than remains after first, and the other overload cuts it down.
    return Mid(first, GetLength());
}

CString CString::Mid(int first, int count) const
{
    // first is settled before count, whose limit depends on it. For "hello", Mid(3, 10) becomes 3
    // and 2 and gives "lo"; Mid(-1, 2) becomes 0 and 2 and gives "he".
    first = Clamp(first, 0, GetLength());
    count = Clamp(count, 0, GetLength() - first);
    CString result;
    result.m_text = m_text.substr(static_cast<size_t>(first), static_cast<size_t>(count));
    return result;
}

int CString::Insert(int index, LPCWSTR text)
{
    // An index past the end appends, and a negative one inserts at the front.
    m_text.insert(static_cast<size_t>(Clamp(index, 0, GetLength())), Safe(text));
    return GetLength();
}

int CString::Insert(int index, WCHAR ch)
{
    m_text.insert(static_cast<size_t>(Clamp(index, 0, GetLength())), 1, ch);
    return GetLength();
}

int CString::Delete(int index, int count)
{
    index = Clamp(index, 0, GetLength());
    // Limited to what follows index, so a large count deletes through to the end.
    count = Clamp(count, 0, GetLength() - index);
    m_text.erase(static_cast<size_t>(index), static_cast<size_t>(count));
    return GetLength();
}

int CString::Replace(LPCWSTR oldText, LPCWSTR newText)
{
    // An empty search text would match at every position, and the loop could go on without end.
    if (!oldText || !*oldText)
        return 0;
    // Copies, because the arguments may point into m_text, which changes during the loop.
    const std::wstring from(oldText);
    const std::wstring to(Safe(newText));
    int count = 0;
    // The search resumes after the inserted text, so a replacement that contains the search text
    // is not replaced again: "a" to "aa" turns "aba" into "aabaa" with count 2.
    for (size_t at = m_text.find(from); at != std::wstring::npos; at = m_text.find(from, at + to.size())) {
        m_text.replace(at, from.size(), to);
        ++count;
    }
    return count;
}

int CString::Replace(WCHAR oldCh, WCHAR newCh)
{
    int count = 0;
    for (WCHAR& ch : m_text) {
        if (ch == oldCh) {
            ch = newCh;
            ++count;
        }
    }
    return count;
}

bool CString::ReplaceFirst(LPCWSTR oldText, LPCWSTR newText)
{
    if (!oldText || !*oldText)
        return false;
    const size_t at = m_text.find(oldText);
    if (at == std::wstring::npos)
        return false;
    m_text.replace(at, wcslen(oldText), Safe(newText));
    return true;
}

CString& CString::MakeUpper()
{
    // The system maps unit by unit in place, so the length stays the same.
    if (!m_text.empty())
        CharUpperBuffW(&m_text[0], static_cast<DWORD>(m_text.size()));
    return *this;
}

CString& CString::MakeLower()
{
    if (!m_text.empty())
        CharLowerBuffW(&m_text[0], static_cast<DWORD>(m_text.size()));
    return *this;
}

CString& CString::Trim()
{
    return TrimRight().TrimLeft();
}

CString& CString::TrimLeft()
{
    const auto first = std::find_if_not(m_text.begin(), m_text.end(), IsSpace);
    m_text.erase(m_text.begin(), first);
    return *this;
}

CString& CString::TrimRight()
{
    // Searching backwards, base() points just after the last unit to keep: for "ab  " it is
    // position 2. When all is white space it is the beginning, and everything goes.
    const auto last = std::find_if_not(m_text.rbegin(), m_text.rend(), IsSpace);
    m_text.erase(last.base(), m_text.end());
    return *this;
}

CString& CString::Trim(LPCWSTR chars)
{
    return TrimRight(chars).TrimLeft(chars);
}

CString& CString::TrimLeft(LPCWSTR chars)
{
    // With NULL or empty chars the first unit already counts as not found in the set, so nothing
    // is trimmed.
    const size_t first = m_text.find_first_not_of(Safe(chars));
    // npos means that all units are in chars, so the whole string is erased.
    m_text.erase(0, first == std::wstring::npos ? m_text.size() : first);
    return *this;
}

CString& CString::TrimRight(LPCWSTR chars)
{
    const size_t last = m_text.find_last_not_of(Safe(chars));
    // Erases from just after the last unit to keep: "xaax" trimmed of "x" finds 2 and cuts at 3.
    m_text.erase(last == std::wstring::npos ? 0 : last + 1);
    return *this;
}

LPWSTR CString::GetBuffer(int minLength)
{
    // Grows but does not shrink, and the current text stays in front. The string's length is then
    // the buffer's size until ReleaseBuffer sets the real one, and the pointer holds only until
    // the string next changes.
    if (minLength > GetLength())
        m_text.resize(static_cast<size_t>(minLength));
    return &m_text[0];
}

LPWSTR CString::GetBufferSetLength(int length)
{
    // Sets the exact length, so longer text is cut; a negative length counts as 0.
    m_text.resize(static_cast<size_t>(std::max(length, 0)));
    return &m_text[0];
}

void CString::ReleaseBuffer(int newLength)
{
    // The search for a NUL is bounded by the buffer, and a given length beyond the buffer is cut
    // to its size.
    const size_t end = newLength < 0 ? wcsnlen(m_text.c_str(), m_text.size())
                                     : std::min(static_cast<size_t>(newLength), m_text.size());
    m_text.resize(end);
}

CString CString::FromUtf8(const char* text, int length)
{
    CString result;
    if (!text || length == 0)
        return result;
    // strlen leaves out the NUL, so the result's length does not count one either.
    if (length < 0)
        length = static_cast<int>(strlen(text));
    // The first call only measures: a two-byte character such as é gives one unit, so the byte
    // count would not do as the size.
    const int units = MultiByteToWideChar(CP_UTF8, 0, text, length, nullptr, 0);
    if (units <= 0)
        return result;
    result.m_text.resize(static_cast<size_t>(units));
    MultiByteToWideChar(CP_UTF8, 0, text, length, &result.m_text[0], units);
    return result;
}

std::string CString::ToUtf8() const
{
    std::string result;
    if (m_text.empty())
        return result;
    const int length = GetLength();
    // The explicit length keeps NULs inside the text and adds none at the end. One unit can need
    // up to three bytes, so the size is asked for first.
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, m_text.c_str(), length, nullptr, 0, nullptr, nullptr);
    if (bytes <= 0)
        return result;
    result.resize(static_cast<size_t>(bytes));
    WideCharToMultiByte(CP_UTF8, 0, m_text.c_str(), length, &result[0], bytes, nullptr, nullptr);
    return result;
}
