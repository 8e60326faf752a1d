#include "skin/LanguageState.h"

#include <map>

namespace {

struct LanguageState
{
    int selectedId = -1;
    std::map<int, CLangTable*> tables;
    CLangTable* current = nullptr;
};

LanguageState& State()
{
    static LanguageState state;
    return state;
}

} // namespace

int GetSelectedLanguageId()
{
    return State().selectedId;
}

void SetSelectedLanguageId(int id)
{
    State().selectedId = id;
}

void RegisterLanguageTable(int id, CLangTable* table)
{
    State().tables[id] = table;
}

CLangTable* FindLanguageTable(int id)
{
    auto it = State().tables.find(id);
    return it == State().tables.end() ? nullptr : it->second;
}

CLangTable* GetCurrentLangTable()
{
    return State().current;
}

void SetCurrentLangTable(CLangTable* table)
{
    State().current = table;
}

void ResetLanguageState()
{
    State() = LanguageState();
}
