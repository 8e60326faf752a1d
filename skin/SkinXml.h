#pragma once

#include <windows.h>

class CGUIItemList;
class CWnd;

// Reads the skin page at path (a full path) and appends one item per recognised element to items,
// with parent as the parent of the page's windows and the owner of every item. FALSE when items is
// NULL, the file cannot be read or parsed, it has no root element, or a required header fails;
// what was appended before a failure stays.
BOOL LoadSkinXml(CWnd* parent, LPCWSTR path, CGUIItemList* items);
