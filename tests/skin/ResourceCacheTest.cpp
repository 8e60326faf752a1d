/*
 * Checks how the resource cache finds, loads and remembers files of the program folder. Each test
 * writes files to a temporary folder, asks a cache for them by name and type, and looks at the
 * record returned. A record exists even when loading fails, with a null handle, and later requests
 * get that same record. The type decides the subfolder and the way the file is loaded.
 */
#include "skin/SkinResourceCache.h"

#include "SkinTestSupport.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

unsigned Black(int, int)
{
    return 0;
}

} // namespace

TEST(SkinResourceCache, OneRecordPerNameAndTypeLoadedOnce)
{
    TestProgramFolder folder;
    folder.Write(L"skins\\Key.bmp", BitmapFile(2, 2, Black));
    CSkinResourceCache cache;
    CSkinResource* first = cache.GetResource(L"Key.bmp", SKINRES_BITMAP);
    ASSERT_NE(first->handle, nullptr);
    EXPECT_EQ(first->path, folder.Path() + L"skins\\Key.bmp");
    // Names match without regard to case, and the same pointer shows that no second record was
    // made.
    EXPECT_EQ(cache.GetResource(L"KEY.BMP", SKINRES_BITMAP), first);

    CSkinResource* dib = cache.GetResource(L"key.bmp", SKINRES_DIB);
    // The type is part of the key: the same file as a DIB gets a record of its own, whose size is
    // that of the whole file.
    EXPECT_NE(dib, first);
    EXPECT_NE(dib->handle, nullptr);
    EXPECT_EQ(dib->size, int(BitmapFile(2, 2, Black).size()));
}

TEST(SkinResourceCache, FailedLoadsAreKeptAndNotRetried)
{
    TestProgramFolder folder;
    CSkinResourceCache cache;
    CSkinResource* missing = cache.GetResource(L"Later.bin", SKINRES_BINARY);
    EXPECT_EQ(missing->handle, nullptr);
    EXPECT_EQ(missing->size, 0);
    // The file exists only now, after the failed request. The next request still gets the old
    // record with its null handle.
    folder.Write(L"bin\\Later.bin", "data");
    EXPECT_EQ(cache.GetResource(L"later.bin", SKINRES_BINARY), missing);
    EXPECT_EQ(missing->handle, nullptr);

    // An empty file ends up like a missing one, with a null handle and size 0.
    folder.Write(L"bin\\Empty.bin", "");
    CSkinResource* empty = cache.GetResource(L"Empty.bin", SKINRES_BINARY);
    EXPECT_EQ(empty->handle, nullptr);
    EXPECT_EQ(empty->size, 0);

    folder.Write(L"skins\\Broken.bmp", "not a picture");
    EXPECT_EQ(cache.GetResource(L"Broken.bmp", SKINRES_BITMAP)->handle, nullptr);
}

TEST(SkinResourceCache, DataFilesAndSizes)
{
    TestProgramFolder folder;
    // The explicit length 4 keeps the NUL bytes; built from the literal alone, the text would end
    // after the first character.
    folder.Write(L"lang\\Text.txt", std::string("a\0b\0", 4));
    folder.Write(L"bin\\Text.txt", "123456");
    CSkinResourceCache cache;
    CSkinResource* lang = cache.GetResource(L"Text.txt", SKINRES_LANGUAGE);
    CSkinResource* bin = cache.GetResource(L"Text.txt", SKINRES_BINARY);
    ASSERT_NE(lang->handle, nullptr);
    EXPECT_EQ(lang->size, 4);
    EXPECT_EQ(bin->size, 6);
    EXPECT_EQ(std::string(static_cast<const char*>(bin->handle), 6), "123456");
    // The size by name alone is the one of the record cached first.
    EXPECT_EQ(cache.GetResourceSize(L"TEXT.TXT"), 4);
    EXPECT_EQ(cache.GetResourceSize(L"none"), 0);
    EXPECT_EQ(GetResourceFileSize(folder.Path() + L"bin\\Text.txt"), 6);
    EXPECT_EQ(GetResourceFileSize(folder.Path() + L"bin\\none"), 0);
}

TEST(SkinResourceCache, ProcessCacheHelpers)
{
    TestProgramFolder folder;
    folder.Write(L"skins\\a.bmp", BitmapFile(1, 1, Black));
    folder.Write(L"bin\\k.bin", "xyz");
    EXPECT_NE(GetSkinBitmap(L"a.bmp"), nullptr);
    EXPECT_EQ(GetSkinBitmap(L"b.bmp"), nullptr);
    // The three bytes are compared by length, since nothing in the file ends them with a NUL.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(GetSkinBinaryData(L"k.bin")), 3), "xyz");
    EXPECT_EQ(GetSkinBinaryData(L"none.bin"), nullptr);
}

TEST(SkinResourceCache, FontsAndTypesThatLoadNothing)
{
    TestProgramFolder folder;
    folder.Write(L"fonts\\NotAFont.ttf", "plain text");
    folder.Write(L"skins\\Any.avi", "RIFF");
    CSkinResourceCache cache;
    CSkinResource* font = cache.GetResource(L"NotAFont.ttf", SKINRES_FONT);
    EXPECT_EQ(font->path, folder.Path() + L"fonts\\NotAFont.ttf");
    EXPECT_EQ(font->handle, nullptr);
    // The size is that of the file, 10 bytes, although it could not be loaded as a font. Only a
    // missing file gives 0.
    EXPECT_EQ(font->size, 10);
    EXPECT_EQ(cache.GetResource(L"Missing.ttf", SKINRES_FONT)->size, 0);
    // For these types the record gets its path under skins, but nothing is loaded.
    for (int type : {2, 3, 9}) {
        CSkinResource* other = cache.GetResource(L"Any.avi", type);
        EXPECT_EQ(other->handle, nullptr) << type;
        EXPECT_EQ(other->path, folder.Path() + L"skins\\Any.avi") << type;
    }
}

TEST(SkinResourceCache, DataFilesLargerThanTheBoundAreRefusedUnread)
{
    TestProgramFolder folder;
    // Files of the given length without writing their bytes.
    auto sized = [&folder](LPCWSTR name, LONGLONG length) {
        HANDLE file = CreateFileW(folder.Path() + name, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        // In a lambda a failed ASSERT leaves only the lambda, and the test goes on.
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        LARGE_INTEGER end;
        end.QuadPart = length;
        // Moving the file pointer and setting the end there gives the file its length without
        // writing the content.
        EXPECT_TRUE(SetFilePointerEx(file, end, nullptr, FILE_BEGIN) && SetEndOfFile(file));
        CloseHandle(file);
    };
    // These writes put the lang and bin folders in place, since CreateFileW creates no folder.
    folder.Write(L"lang\\placeholder.txt", "");
    folder.Write(L"bin\\placeholder.bin", "");
    // 3 GB is 3221225472 bytes, more than a signed 32-bit int holds. Cut to an int it would be
    // negative and slip under an upper bound.
    sized(L"lang\\Huge.txt", 3LL * 1024 * 1024 * 1024);
    sized(L"lang\\Over.txt", kMaxDataFileBytes + 1LL);
    sized(L"bin\\Over.kdf", kMaxDataFileBytes + 1LL);
    sized(L"lang\\Largest.txt", kMaxDataFileBytes);
    CSkinResourceCache cache;
    for (auto [name, type] : {std::pair{L"Huge.txt", SKINRES_LANGUAGE}, std::pair{L"Over.txt", SKINRES_LANGUAGE},
                              std::pair{L"Over.kdf", SKINRES_BINARY}}) {
        CSkinResource* refused = cache.GetResource(name, type);
        EXPECT_EQ(refused->handle, nullptr) << CString(name).ToUtf8();
        EXPECT_EQ(refused->size, 0);
    }
    // The bound itself is still allowed; one byte more, as in the Over files, is refused.
    CSkinResource* largest = cache.GetResource(L"Largest.txt", SKINRES_LANGUAGE);
    EXPECT_NE(largest->handle, nullptr);
    EXPECT_EQ(largest->size, kMaxDataFileBytes);
}
