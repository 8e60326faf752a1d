#pragma once

#include "framework/CString.h"

#include <random>
#include <string>
#include <vector>

// A fresh program folder under the temporary folder, with the data folders the toolkit reads;
// made the program folder while it lives and removed afterwards.
class TestProgramFolder
{
public:
    TestProgramFolder();
    ~TestProgramFolder();

    const CString& Path() const { return m_path; }
    // Writes bytes to a file below the folder, for example "lang\\English.txt".
    void Write(const CString& relativePath, const std::string& bytes) const;
    void WriteUtf8(const CString& relativePath, const char* text) const { Write(relativePath, text); }

private:
    CString m_path;
};

// A language file as the programs read it: UTF-16LE, each line ended by CR.
std::string LanguageFile(const std::vector<std::wstring>& lines, const wchar_t* lineEnd = L"\r");

// The whole content of a file; empty when it cannot be read.
std::string ReadFileBytes(const CString& path);
// Writes bytes as the whole content of a file; false when it cannot be written whole.
bool WriteFileBytes(const CString& path, const std::string& bytes);

// The program folder the build lays out: ..\dist\ beside the test executables.
CString BuiltProgramFolder();

// A 24-bit bottom-up Windows bitmap file of width x height whose pixel (x, y) is pixel(x, y),
// given as 0x00RRGGBB.
std::string BitmapFile(int width, int height, unsigned (*pixel)(int x, int y));

// Changes a few bytes, cuts, repeats or inserts a span of input; the kind and place come from rng.
std::string Mutate(const std::string& input, std::mt19937& rng);
