#pragma once

#include <windows.h>

class CGUIItemList;
class CWnd;

// Reads the skin page at path (a full path) and appends one item per recognised element to items,
// with parent as the parent of the page's windows and the owner of every item. FALSE when items is
// NULL, the file cannot be read or parsed, it has no root element, or a required header fails;
// what was appended before a failure stays.
BOOL LoadSkinXml(CWnd* parent, LPCWSTR path, CGUIItemList* items);

// Parses the keyboard definition that the key page at path (a full path) names, without making its
// items, so that what reads keys by the definition can start before the page's windows are made;
// loading the page then keeps the definition as it is. FALSE when the page cannot be read, is no key
// page, or its definition fails to parse.
BOOL LoadSkinKeyboardDef(LPCWSTR path);
