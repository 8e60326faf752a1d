/*
 * Finds an entry by a linear scan, so among equal texts the lowest index wins.
 */
#include "skin/widgets/ListPanelEntry.h"

int FindEntryText(const ListPanelEntries& entries, const CString& text)
{
    if (text.IsEmpty())
        return -1;
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i].text == text)
            return int(i);
    return -1;
}
