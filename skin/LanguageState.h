#pragma once

class CLangTable;

// The process's language choice: the language id asked for (-1: read every language), the tables
// read by id (owned by the item list of Language.xml), and the current table (NULL: texts shown as
// given).
int GetSelectedLanguageId();
void SetSelectedLanguageId(int id);
void RegisterLanguageTable(int id, CLangTable* table);
CLangTable* FindLanguageTable(int id);
CLangTable* GetCurrentLangTable();
void SetCurrentLangTable(CLangTable* table);
// Forgets the map and the current table, before the list that owns the tables is freed.
void ResetLanguageState();
