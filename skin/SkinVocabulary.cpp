#include "skin/SkinVocabulary.h"

#include "framework/CString.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

// One table: entries ascending by key; names point at static literals.
using NameTable = std::vector<std::pair<long long, LPCWSTR>>;

struct FoldedHash
{
    size_t operator()(std::wstring_view name) const
    {
        size_t h = 5381;
        for (wchar_t c : name)
            h = h * 33 + size_t(FoldAsciiUpper(c));
        return h;
    }
};

struct FoldedEqual
{
    bool operator()(std::wstring_view a, std::wstring_view b) const
    {
        if (a.size() != b.size())
            return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (FoldAsciiUpper(a[i]) != FoldAsciiUpper(b[i]))
                return false;
        return true;
    }
};

struct Tables
{
    NameTable keyActions, itemNames, keyLabels, colours, languages, listColumns, controlKinds, imageKinds;
    std::vector<std::pair<int, int>> layouts; // device layout code -> KBLAYOUT_* item id
    // Item name -> the lowest id of that name, hashed and compared with A-Z folded: every skin
    // element looks its name up, and a walk over 671 names per element would cost more than
    // parsing the page.
    std::unordered_map<std::wstring_view, int, struct FoldedHash, struct FoldedEqual> itemIndex;
};

Tables& Vocabulary()
{
    static Tables tables;
    return tables;
}

// Stores by key, so filling twice leaves the table as it was.
void Put(NameTable& table, long long key, LPCWSTR name)
{
    auto it = std::lower_bound(table.begin(), table.end(), key,
                               [](const std::pair<long long, LPCWSTR>& e, long long k) { return e.first < k; });
    if (it != table.end() && it->first == key)
        it->second = name;
    else
        table.insert(it, {key, name});
}

// Lowest key first, so a name held by several keys answers with the lowest.
long long FindByName(const NameTable& table, LPCWSTR name, long long missing)
{
    for (const auto& entry : table)
        if (SkinNameEquals(entry.second, name))
            return entry.first;
    return missing;
}

LPCWSTR FindByKey(const NameTable& table, long long key)
{
    auto it = std::lower_bound(table.begin(), table.end(), key,
                               [](const std::pair<long long, LPCWSTR>& e, long long k) { return e.first < k; });
    return it != table.end() && it->first == key ? it->second : nullptr;
}

struct Slot
{
    LPCWSTR name;          // nullptr: an id without a name
    bool configuratorOnly; // left out of the tray program's vocabulary
};
#define SLOT(n)                                                                                                        \
    Slot                                                                                                               \
    {                                                                                                                  \
        n, false                                                                                                       \
    }
#define CONFIG_ONLY(n)                                                                                                 \
    Slot                                                                                                               \
    {                                                                                                                  \
        n, true                                                                                                        \
    }

// Every skin item id in order, from 0.
const Slot kItemSlots[] = {
    SLOT(L"BACKGROUND"),
    SLOT(L"MASK"),
    SLOT(L"NORMAL"),
    SLOT(L"OVER"),
    SLOT(L"DOWN"), // 0
    SLOT(L"DISABLED"),
    SLOT(L"BUTTON_HELP"),
    SLOT(L"BUTTON_EXIT"),
    SLOT(L"BUTTON_OK"),
    SLOT(L"BUTTON_APPLY"), // 5
    SLOT(L"BUTTON_CANCEL"),
    SLOT(nullptr),
    SLOT(L"BUTTON_ASSNLEFTCLICK"),
    SLOT(L"BUTTON_ASSNRIGHTCLICK"),
    SLOT(L"BUTTON_ASSNSCROLLBUTTON"), // 10
    SLOT(L"BUTTON_ASSNSCROLLUP"),
    SLOT(L"BUTTON_ASSNSCROLLDOWN"),
    SLOT(L"BUTTON_ASSNRSIDEFRONT"),
    SLOT(L"BUTTON_ASSNRSIDEREAR"),
    SLOT(L"BUTTON_ASSNLSIDEFRONT"), // 15
    SLOT(L"BUTTON_ASSNLSIDEREAR"),
    SLOT(L"BUTTON_ASSNCENTREFRONT"),
    SLOT(L"BUTTON_ASSNCENTREREAR"),
    SLOT(L"BUTTON_ASSNTHUMBGRID01"),
    SLOT(L"BUTTON_ASSNTHUMBGRID02"), // 20
    SLOT(L"BUTTON_ASSNTHUMBGRID03"),
    SLOT(L"BUTTON_ASSNTHUMBGRID04"),
    SLOT(L"BUTTON_ASSNTHUMBGRID05"),
    SLOT(L"BUTTON_ASSNTHUMBGRID06"),
    SLOT(L"BUTTON_ASSNTHUMBGRID07"), // 25
    SLOT(L"BUTTON_ASSNTHUMBGRID08"),
    SLOT(L"BUTTON_ASSNTHUMBGRID09"),
    SLOT(L"BUTTON_ASSNTHUMBGRID10"),
    SLOT(L"BUTTON_ASSNTHUMBGRID11"),
    SLOT(L"BUTTON_ASSNTHUMBGRID12"), // 30
    SLOT(L"BUTTON_ASSNLEFTCLICKFRONT"),
    SLOT(L"BUTTON_ASSNLEFTCLICKREAR"),
    SLOT(L"BUTTON_SETTING"),
    SLOT(L"BUTTON_RATE1"),
    SLOT(L"BUTTON_RATE2"), // 35
    SLOT(L"BUTTON_RATE3"),
    SLOT(L"BUTTON_DPI_STAGE1"),
    SLOT(L"BUTTON_DPI_STAGE2"),
    SLOT(L"BUTTON_DPI_STAGE3"),
    SLOT(L"BUTTON_DPI_STAGE4"), // 40
    SLOT(L"BUTTON_DPI_STAGE5"),
    SLOT(L"BUTTON_DPI_UP"),
    SLOT(L"BUTTON_DPI_DOWN"),
    SLOT(L"BUTTON_WINDOWS4"),
    SLOT(L"BUTTON_WINDOWS5"), // 45
    SLOT(L"BUTTON_PROFILE01"),
    SLOT(L"BUTTON_PROFILE02"),
    SLOT(L"BUTTON_PROFILE03"),
    SLOT(L"BUTTON_PROFILE04"),
    SLOT(L"BUTTON_PROFILE05"), // 50
    SLOT(L"BUTTON_PROFILE_UP"),
    SLOT(L"BUTTON_PROFILE_DOWN"),
    SLOT(L"SCROLL_LEDON"),
    SLOT(L"SCROLL_LEDOFF"),
    SLOT(L"GLOW_LEDON"), // 55
    SLOT(L"GLOW_LEDOFF"),
    SLOT(L"SNAKE_LEDON"),
    SLOT(L"SNAKE_LEDOFF"),
    SLOT(L"UPDATE"),
    SLOT(L"SHOW_SCREEN"), // 60
    SLOT(L"AUTO_SWITCH"),
    SLOT(L"SCROLL_BUTTON_OFF"),
    SLOT(L"UNDER_GLOW_OFF"),
    SLOT(L"SNAKE_LOGO_OFF"),
    SLOT(L"BATTERY"), // 65
    SLOT(L"DISPLAYGUI"),
    SLOT(L"BUTTON_PROFILE"),
    SLOT(L"BUTTON_SWAP_WINDOWS"),
    SLOT(L"BUTTON_CLOSE_WINDOWS"),
    SLOT(L"BUTTON_LOCK_PC"), // 70
    SLOT(L"BUTTON_OPEN_EXPLORER"),
    SLOT(L"BUTTON_RUN"),
    SLOT(L"BUTTON_SHOW_DESKTOP"),
    SLOT(L"BUTTON_ZOOM_IN"),
    SLOT(L"BUTTON_ZOOM_OUT"), // 75
    SLOT(L"BUTTON_EXPAND"),
    SLOT(L"BUTTON_ACCL"),
    SLOT(L"BUTTON_ENABLEXY"),
    SLOT(L"BUTTON_ENABLEXY_POPUP"),
    SLOT(L"BUTTON_ENABLEACCELERATION"), // 80
    SLOT(L"BUTTON_CUT"),
    SLOT(L"BUTTON_COPY"),
    SLOT(L"BUTTON_PAST"),
    SLOT(L"BUTTON_UNDO"),
    SLOT(L"BUTTON_ALL"), // 85
    SLOT(L"BUTTON_FIND"),
    SLOT(L"BUTTON_NEW"),
    SLOT(L"BUTTON_PRINT"),
    SLOT(L"BUTTON_SAVE"),
    SLOT(L"BUTTON_LOAD"), // 90
    SLOT(L"BUTTON_RESET"),
    SLOT(L"BUTTON_UPDATE"),
    SLOT(L"BUTTON_CHECKBOX_AUTOSAVE"),
    SLOT(L"BUTTON_CLOSE"),
    SLOT(L"BUTTON_FLY"), // 95
    SLOT(L"BUTTON_SINGLE"),
    SLOT(L"BUTTON_MACRO"),
    SLOT(L"BUTTON_SCROLL_UP"),
    SLOT(L"BUTTON_SCROLL_DOWN"),
    SLOT(L"BUTTON_BASIC"), // 100
    SLOT(L"BUTTON_ADDITIONAL"),
    SLOT(L"BUTTON_MEDIA"),
    SLOT(L"BUTTON_DELAY"),
    SLOT(L"BUTTON_PLAY"),
    SLOT(L"BUTTON_STOP"), // 105
    SLOT(L"BUTTON_PREVIOUS"),
    SLOT(L"BUTTON_NEXT"),
    SLOT(L"BUTTON_PAUSE"),
    SLOT(L"BUTTON_VOLUME_UP"),
    SLOT(L"BUTTON_VOLUME_DOWN"), // 110
    SLOT(L"BUTTON_MUTE"),
    SLOT(L"BUTTON_SKIP_BACK"),
    SLOT(L"BUTTON_SKIP_FORWARD"),
    SLOT(L"BUTTON_CLICK"),
    SLOT(L"BUTTON_MENU"), // 115
    SLOT(L"BUTTON_UNIVERSAL"),
    SLOT(L"BUTTON_DOUBLE"),
    SLOT(L"BUTTON_SELECT"),
    SLOT(L"BUTTON_ASSIGN"),
    SLOT(L"BUTTON_DPI_SETTING"), // 120
    SLOT(L"BUTTON_SWITCH_PROFILE"),
    SLOT(L"BUTTON_BACK"),
    SLOT(L"BUTTON_FORWARD"),
    SLOT(L"BUTTON_OFA"),
    SLOT(L"BUTTON_OFF"), // 125
    SLOT(L"BUTTON_SCROLL"),
    SLOT(L"BUTTON_OFAON"),
    SLOT(L"BUTTON_OFAON_FLAG"),
    SLOT(L"BUTTON_OFAOFF"),
    SLOT(L"BUTTON_OFAOFF_FLAG"), // 130
    SLOT(L"BUTTON_OFASHOW"),
    SLOT(L"BUTTON_SHRINK"),
    SLOT(L"BUTTON_RESETPROFILE"),
    SLOT(L"BUTTON_NEWPROFILE"),
    SLOT(L"BUTTON_IMPORTPROFILE"), // 135
    SLOT(L"BUTTON_EXPORTPROFILE"),
    SLOT(L"BUTTON_SAVEPROFILE"),
    SLOT(L"BUTTON_DELETEPROFILE"),
    SLOT(L"BUTTON_RESETCONFIG"),
    SLOT(L"BUTTON_LOADCONFIG"), // 140
    SLOT(L"BUTTON_SAVECONFIG"),
    SLOT(L"BUTTON_AVI"),
    SLOT(L"BUTTON_APM_ADD_COLOR"),
    SLOT(L"BUTTON_APM_DEL_COLOR"),
    SLOT(L"BUTTON_APM_APY_COLOR"), // 145
    SLOT(L"BUTTON_APM_CHOSEN_COLOR"),
    SLOT(L"BUTTON_POPUP_OK"),
    SLOT(L"BUTTON_POPUP_CANCEL"),
    SLOT(L"BUTTON_POPUP_APPLY"),
    SLOT(L"BUTTON_MACRO_CREATE"), // 150
    SLOT(L"BUTTON_MACRO_SAVE"),
    SLOT(L"BUTTON_MACRO_EXPORT"),
    SLOT(L"BUTTON_MACRO_IMPORT"),
    SLOT(L"BUTTON_MACRO_DELETE"),
    SLOT(L"BUTTON_MACRO_RECORD_START"), // 155
    SLOT(L"BUTTON_MACRO_RECORD_STOP"),
    SLOT(L"BUTTON_MACRO_RECORD_PLAY"),
    SLOT(L"BUTTON_MACRO_RECORD_BACKWARD"),
    SLOT(L"BUTTON_MACRO_RECORD_FORWARD"),
    SLOT(L"BUTTON_MACRO_ADVANCED"), // 160
    SLOT(L"BUTTON_IGNORE_DELAY"),
    SLOT(L"BUTTON_INSERTDEFAULT_DELAY"),
    SLOT(L"BUTTON_INSERT_DELAY"),
    SLOT(L"BUTTON_SENSITIVITY_STAGES"),
    SLOT(L"BUTTON_ENABLE_PROFILE_OSD"), // 165
    SLOT(L"BUTTON_ENABLE_DPI_OSD"),
    SLOT(L"BUTTON_KEYASSIGN_123NUM_123"),
    SLOT(L"BUTTON_KEYASSIGN_123NUM_NUM"),
    SLOT(L"BUTTON_DISABLE_KEYS"),
    SLOT(L"BUTTON_MACRO_PLAY_ONCE"), // 170
    SLOT(L"BUTTON_MACRO_PLAY_MULTIPLE"),
    SLOT(L"BUTTON_MACRO_PLAY_WHILEPRESSED"),
    SLOT(L"BUTTON_MACRO_PLAY_UNTILPRESSED"),
    SLOT(L"SLIDER_DPI_MULTI"),
    SLOT(L"SLIDER_DPI_MULTI_X"), // 175
    SLOT(L"SLIDER_DPI_MULTI_Y"),
    SLOT(L"SLIDER_DPI_MULTI_POPUP"),
    SLOT(L"SLIDER_DPI_MULTI_X_POPUP"),
    SLOT(L"SLIDER_DPI_MULTI_Y_POPUP"),
    SLOT(L"SLIDER_DPI_MULTI_STAGE1_POPUP"), // 180
    SLOT(L"SLIDER_DPI_MULTI_STAGE1_X_POPUP"),
    SLOT(L"SLIDER_DPI_MULTI_STAGE1_Y_POPUP"),
    SLOT(L"SLIDER_APM_MULTI"),
    SLOT(L"SLIDER_APM_MULTI_STAGE1"),
    SLOT(L"SLIDER_APM_MULTI_STAGE2"), // 185
    SLOT(L"SLIDER_DPI_MULTI_STAGE1"),
    SLOT(L"SLIDER_DPI_MULTI_STAGE2"),
    SLOT(L"SLIDER_DPI_MULTI_STAGE3"),
    SLOT(L"SLIDER_DPI_MULTI_STAGE4"),
    SLOT(L"SLIDER_DPI_MULTI_STAGE5"), // 190
    SLOT(L"SLIDER_DPI_MULTI_X_STAGE1"),
    SLOT(L"SLIDER_DPI_MULTI_X_STAGE2"),
    SLOT(L"SLIDER_DPI_MULTI_X_STAGE3"),
    SLOT(L"SLIDER_DPI_MULTI_X_STAGE4"),
    SLOT(L"SLIDER_DPI_MULTI_X_STAGE5"), // 195
    SLOT(L"SLIDER_DPI_MULTI_Y_STAGE1"),
    SLOT(L"SLIDER_DPI_MULTI_Y_STAGE2"),
    SLOT(L"SLIDER_DPI_MULTI_Y_STAGE3"),
    SLOT(L"SLIDER_DPI_MULTI_Y_STAGE4"),
    SLOT(L"SLIDER_DPI_MULTI_Y_STAGE5"), // 200
    SLOT(L"SLIDER_ID_SENSX"),
    SLOT(L"SLIDER_ID_SENSY"),
    SLOT(L"SLIDER_ID_SPEED"),
    SLOT(L"SLIDER_ID_ACCEL"),
    SLOT(L"SLIDER_ID_ACCELDISB"), // 205
    SLOT(L"SLIDER_ACCEL_STAGE1"),
    SLOT(L"SLIDER_ACCEL_STAGE1DISB"),
    SLOT(L"SLIDER_SENSITIVITY"),
    SLOT(L"SLIDER_SCROLL"),
    SLOT(L"SLIDER_DOUBLECLICK"), // 210
    SLOT(L"MACRO_DISPLAY"),
    SLOT(L"MACRO_DISPLAY_READONLY"),
    SLOT(L"BUTTON_ASSIGNBUTTONS"),
    SLOT(L"BUTTON_ASSIGNKEYS"),
    SLOT(L"BUTTON_ADJUSTPERFORMANCE"), // 215
    SLOT(L"BUTTON_MANAGEPROFILES"),
    SLOT(L"BUTTON_MANAGEMACROS"),
    SLOT(L"BUTTON_LIGHTINGMAINTENANCE"),
    SLOT(L"BUTTON_ADDONS"),
    SLOT(L"INDICATOR_WIRED"), // 220
    SLOT(L"INDICATOR_WIRELESS"),
    SLOT(L"BITMAP_LUMEON"),
    SLOT(L"BITMAP_TIRAVIEWPLAN"),
    SLOT(L"BITMAP_TIRAVIEWSIDE"),
    SLOT(L"BITMAP_BUTTONNUMSTRIP"), // 225
    SLOT(L"BITMAP_BUTTONNUMSTRIP12"),
    SLOT(L"BITMAP_VERTICALBARVIEWS"),
    SLOT(L"BITMAP_HORIZONTALBARLONG"),
    SLOT(L"BITMAP_VERTICALBARLONG"),
    CONFIG_ONLY(L"BITMAP_HORIZONTALBARLONG_SKT"), // 230
    CONFIG_ONLY(L"BITMAP_HORIZONTALBARLONG_SKB"),
    CONFIG_ONLY(L"BITMAP_VERTICALBARLONG_SKL"),
    CONFIG_ONLY(L"BITMAP_VERTICALBARLONG_SKR"),
    SLOT(L"BITMAP_BACKGROUND_RECT"),
    SLOT(L"BITMAP_PROFILE_RECT"), // 235
    SLOT(L"TEXT_PROFILEINFO"),
    SLOT(L"TEXT_PROFILENAME"),
    SLOT(L"FONT_ARIALNARROW12"),
    SLOT(L"FONT_ARIALNARROW14"),
    SLOT(L"FONT_ARIAL10"), // 240
    SLOT(L"FONT_ARIAL12"),
    SLOT(L"FONT_ARIAL14B"),
    SLOT(L"FONT_ARIAL14"),
    SLOT(L"FONT_ARIAL16B"),
    SLOT(L"FONT_ARIAL16"), // 245
    SLOT(L"FONT_ARIAL18"),
    SLOT(L"FONT_ARIAL18B"),
    SLOT(L"FONT_ARIAL24B"),
    SLOT(L"FONT_ARIAL32B"),
    SLOT(L"FONT_ARIAL36B"), // 250
    SLOT(L"FONT_ARIAL12_BUTTON"),
    SLOT(L"FONT_ARIAL14_BUTTON"),
    SLOT(L"FONT_DINREGULAR12"),
    SLOT(L"FONT_VELMOLIGHT14B"),
    SLOT(L"FONT_VELMOREG13"), // 255
    SLOT(L"FONT_VELMOREG15B"),
    SLOT(L"FONT_VELMOREG18"),
    SLOT(L"FONT_VELMOREG24B"),
    SLOT(L"FONT_VELMOREG32B"),
    SLOT(L"FONT_VELMOREG34B"), // 260
    SLOT(L"FONT_VELMOREG36B"),
    SLOT(L"BITMAP_SLSENSTRK_X"),
    SLOT(L"BITMAP_SLSENSTRK_Y"),
    SLOT(L"BITMAP_SLSENSTRK_XY"),
    SLOT(L"BITMAP_SLSENSTRK_X_POPUP"), // 265
    SLOT(L"BITMAP_SLSENSTRK_Y_POPUP"),
    SLOT(L"BITMAP_SLSENSTRK_XY_POPUP"),
    SLOT(L"BITMAP_SLACCLTRK"),
    SLOT(L"BITMAP_SLACCLTRKDISB"),
    SLOT(L"BITMAP_APM_SLIDER"), // 270
    SLOT(L"BITMAP_APM_CHOSEN_COLOR"),
    SLOT(L"BITMAP_APM_BACKGROUND"),
    SLOT(L"BITMAP_APM_LOWER_LIMIT"),
    SLOT(L"BITMAP_APM_UPPER_LIMIT"),
    SLOT(L"BITMAP_ASSNBTNNUM"), // 275
    SLOT(L"TEXT_ASSIGNBUTTONS"),
    SLOT(L"TEXT_CURRENTDPI"),
    SLOT(L"TEXT_DPI1"),
    SLOT(L"TEXT_DPI2"),
    SLOT(L"TEXT_DPIVALUE1"), // 280
    SLOT(L"TEXT_DPIVALUE2"),
    SLOT(L"TEXT_HEADING_X"),
    SLOT(L"TEXT_HEADING_Y"),
    SLOT(L"TEXT_ENABLEXY"),
    SLOT(L"TEXT_ENABLEXY_POPUP"), // 285
    SLOT(L"TEXT_ENABLEOTFS"),
    SLOT(L"TEXT_ENABLEACCELERATION"),
    SLOT(L"TEXT_ACCELERATION"),
    SLOT(L"TEXT_APPLIESTOALL"),
    SLOT(L"TEXT_POLLINGRATE"), // 290
    SLOT(L"TEXT_POLLINGRATEMSG"),
    SLOT(L"TEXT_LIGHTINGHEADING"),
    SLOT(L"TEXT_MAINTENANCEHEADING"),
    SLOT(L"TEXT_SCROLLWHEEL"),
    SLOT(L"TEXT_LOGO"), // 295
    SLOT(L"TEXT_FIRMWAREVER"),
    SLOT(L"TEXT_DRIVERVER"),
    SLOT(L"TEXT_ADDONHEADING"),
    SLOT(L"TEXT_ADDONPARA1"),
    SLOT(L"TEXT_ADDONPARA2"), // 300
    SLOT(L"TEXT_WARNDLG_HEADING"),
    SLOT(L"TEXT_WARNDLG_MESSAGE"),
    SLOT(L"TEXT_APM_LOWER_LIMIT_DESC"),
    SLOT(L"TEXT_APM_UPPER_LIMIT_DESC"),
    SLOT(L"TEXT_APM_LOWER_LIMIT_VALUE"), // 305
    SLOT(L"TEXT_APM_UPPER_LIMIT_VALUE"),
    SLOT(L"TEXT_CURRENTKEY"),
    SLOT(L"TEXT_INSERT_BASIC_COMMAND"),
    SLOT(L"TEXT_INSERT_ADDITIONAL_COMMAND"),
    SLOT(L"TEXT_MACRO_NAME"), // 310
    SLOT(L"TEXT_CURRENTASSIGNMENT"),
    SLOT(L"TEXT_MACROEVENTS"),
    SLOT(L"TEXT_MACROLIST_HEADING"),
    SLOT(L"TEXT_IGNORE_DELAY"),
    SLOT(L"TEXT_INSERTDEFAULT_DELAY"), // 315
    SLOT(L"TEXT_INSERTDEFAULT_DELAY_MS"),
    SLOT(L"TEXT_DELAY_MS"),
    SLOT(L"TEXT_ASSIGNBUTTONS_HEADING"),
    SLOT(L"TEXT_MOUSEWHEEL_OPTIONS_HEADING"),
    SLOT(L"TEXT_THUMBGRIDVIEW_HEADING"), // 320
    SLOT(L"TEXT_THUMBGRIDVIEW_BUTTON"),
    SLOT(L"TEXT_TOPVIEW_BUTTON"),
    SLOT(L"TEXT_TOPVIEW_HEADING"),
    SLOT(L"TEXT_SENSITIVITYSTAGE_HEADING"),
    SLOT(L"TEXT_NUMSTAGES_LABEL"), // 325
    SLOT(L"TEXT_ENABLE_PROFILE_OSD"),
    SLOT(L"TEXT_ENABLE_DPI_OSD"),
    SLOT(L"TEXT_ASSIGNKEY_TAB_TITLE"),
    SLOT(L"TEXT_MACRO_TAB_TITLE"),
    SLOT(L"TEXT_PROFILE_TAB_TITLE"), // 330
    SLOT(L"BUTTON_CHECKADDONS"),
    SLOT(L"BITMAP_SENSWINDOW1"),
    SLOT(L"BITMAP_SENSWINDOW2"),
    SLOT(L"BITMAP_VELMOLOGO"),
    SLOT(L"BUTTON_SENSSTAGES"), // 335
    SLOT(L"BITMAP_PROFILEWINDOW"),
    SLOT(L"LANGUAGE_DEFAULT"),
    SLOT(L"LANGUAGE_CHINESE_SIMPLIFIED"),
    SLOT(L"LANGUAGE_CHINESE_TRADITIONAL"),
    SLOT(L"LANGUAGE_FRENCH"), // 340
    SLOT(L"LANGUAGE_FRENCHCANADIAN"),
    SLOT(L"LANGUAGE_GERMAN"),
    SLOT(L"LANGUAGE_KOREAN"),
    SLOT(L"LANGUAGE_RUSSIAN"),
    SLOT(L"LANGUAGE_JAPANESE"), // 345
    SLOT(L"LANGUAGE_SPANISH"),
    CONFIG_ONLY(L"LANGUAGE_PORTUGUESE_BRAZIL"),
    SLOT(L"LANGUAGE_THAI"),
    SLOT(L"LANGUAGE_NORDIC"),
    SLOT(L"LANGUAGE_UK"), // 350
    SLOT(L"LANGUAGE_TURKISH"),
    SLOT(L"LANGUAGE_GREEK"),
    SLOT(nullptr),
    SLOT(L"KBLAYOUT_ENGLISH"),
    SLOT(L"KBLAYOUT_CHINESE_SIMPLIFIED"), // 355
    SLOT(L"KBLAYOUT_CHINESE_TRADITIONAL"),
    SLOT(L"KBLAYOUT_FRENCH"),
    SLOT(L"KBLAYOUT_FRENCHCANADIAN"),
    SLOT(L"KBLAYOUT_GERMAN"),
    SLOT(L"KBLAYOUT_KOREAN"), // 360
    SLOT(L"KBLAYOUT_RUSSIAN"),
    SLOT(L"KBLAYOUT_JAPANESE"),
    SLOT(L"KBLAYOUT_SPANISH"),
    SLOT(L"KBLAYOUT_THAI"),
    SLOT(L"KBLAYOUT_NORDIC"), // 365
    SLOT(L"KBLAYOUT_UK"),
    SLOT(L"KBLAYOUT_TURKISH"),
    SLOT(L"KBLAYOUT_GREEK"),
    CONFIG_ONLY(L"KBLAYOUT_PORTUGUESE_BRAZIL"),
    SLOT(nullptr), // 370
    SLOT(L"BITMAPWIN_ASSIGNKEY"),
    SLOT(L"LIST_PROFILELIST"),
    SLOT(L"LIST_GLOBALMACROLIST"),
    SLOT(L"LIST_GLOBALPROFILELIST"),
    SLOT(L"LIST_GLOBAL_BASIC_COMMANDS"), // 375
    SLOT(L"LIST_GLOBAL_ADDITIONAL_COMMANDS"),
    SLOT(L"EDITCTRL_POPUP_NAMEENTRY"),
    SLOT(L"EDITCTRL_POPUP_SINGLEKEYENTRY"),
    SLOT(L"EDITCTRL_DEFAULT_DELAY"),
    SLOT(L"EDITCTRL_DELAY"), // 380
    SLOT(L"EDITCTRL_POPUP_NUMENTRY"),
    SLOT(L"DPISTAGEWINDOW_01"),
    SLOT(L"DPISTAGEWINDOW_02"),
    SLOT(L"DPISTAGEWINDOW_03"),
    SLOT(L"DPISTAGEWINDOW_04"), // 385
    SLOT(L"DPISTAGEWINDOW_05"),
    SLOT(L"BITMAP_STAGECOUNT_DISPLAY"),
    SLOT(L"BUTTON_DPISTAGES_DEC"),
    SLOT(L"BUTTON_DPISTAGES_INC"),
    SLOT(L"TEXT_NUMSTAGES"), // 390
    SLOT(L"TEXT_PREVIEW_01"),
    SLOT(L"TEXT_PREVIEW_02"),
    SLOT(L"TEXT_PREVIEW_03"),
    SLOT(L"TEXT_PREVIEW_04"),
    SLOT(L"TEXT_PREVIEW_05"), // 395
    SLOT(L"TEXT_PREVIEW_06"),
    SLOT(L"TEXT_PREVIEW_07"),
    SLOT(L"TEXT_PREVIEW_08"),
    SLOT(L"TEXT_PREVIEW_09"),
    SLOT(L"TEXT_PREVIEW_10"), // 400
    SLOT(L"TEXT_PREVIEW_11"),
    SLOT(L"TEXT_PREVIEW_12"),
    SLOT(L"LISTPANEL_PROFILEOPTIONS"),
    SLOT(L"LISTPANEL_MACROOPTIONS"),
    SLOT(L"LISTPANEL_MACROOPTIONS2"), // 405
    SLOT(L"LISTPANEL_ASSIGNSUBMENU_PR"),
    SLOT(L"LISTPANEL_ASSIGNSUBMENU_MA"),
    SLOT(L"LISTPANEL_ASSIGNSUBMENU_DPI"),
    SLOT(L"BUTTON_ADD_BASIC_MACRO_CMDS"),
    SLOT(L"BUTTON_ADD_ADV_MACRO_CMDS"), // 410
    SLOT(nullptr),
    SLOT(L"BUTTON_KB_ESC"),
    SLOT(L"BUTTON_KB_F1"),
    SLOT(L"BUTTON_KB_F2"),
    SLOT(L"BUTTON_KB_F3"), // 415
    SLOT(L"BUTTON_KB_F4"),
    SLOT(L"BUTTON_KB_F5"),
    SLOT(L"BUTTON_KB_F6"),
    SLOT(L"BUTTON_KB_F7"),
    SLOT(L"BUTTON_KB_F8"), // 420
    SLOT(L"BUTTON_KB_F9"),
    SLOT(L"BUTTON_KB_F10"),
    SLOT(L"BUTTON_KB_F11"),
    SLOT(L"BUTTON_KB_F12"),
    SLOT(L"BUTTON_KB_PRTSC"), // 425
    SLOT(L"BUTTON_KB_SCRLK"),
    SLOT(L"BUTTON_KB_PAUSE"),
    SLOT(L"BUTTON_KB_TILDE"),
    SLOT(L"BUTTON_KB_1"),
    SLOT(L"BUTTON_KB_2"), // 430
    SLOT(L"BUTTON_KB_3"),
    SLOT(L"BUTTON_KB_4"),
    SLOT(L"BUTTON_KB_5"),
    SLOT(L"BUTTON_KB_6"),
    SLOT(L"BUTTON_KB_7"), // 435
    SLOT(L"BUTTON_KB_8"),
    SLOT(L"BUTTON_KB_9"),
    SLOT(L"BUTTON_KB_0"),
    SLOT(L"BUTTON_KB_MINUS"),
    SLOT(L"BUTTON_KB_PLUS"), // 440
    SLOT(L"BUTTON_KB_BKSPC"),
    SLOT(L"BUTTON_KB_INSRT"),
    SLOT(L"BUTTON_KB_HOME"),
    SLOT(L"BUTTON_KB_PGUP"),
    SLOT(L"BUTTON_KB_NUMLK"), // 445
    SLOT(L"BUTTON_KB_NUMSH"),
    SLOT(L"BUTTON_KB_NUMSR"),
    SLOT(L"BUTTON_KB_NUMMS"),
    SLOT(L"BUTTON_KB_TAB"),
    SLOT(L"BUTTON_KB_Q"), // 450
    SLOT(L"BUTTON_KB_W"),
    SLOT(L"BUTTON_KB_E"),
    SLOT(L"BUTTON_KB_R"),
    SLOT(L"BUTTON_KB_T"),
    SLOT(L"BUTTON_KB_Y"), // 455
    SLOT(L"BUTTON_KB_U"),
    SLOT(L"BUTTON_KB_I"),
    SLOT(L"BUTTON_KB_O"),
    SLOT(L"BUTTON_KB_P"),
    SLOT(L"BUTTON_KB_LTCRBKT"), // 460
    SLOT(L"BUTTON_KB_RTCRBKT"),
    SLOT(L"BUTTON_KB_VRTLINE"),
    SLOT(L"BUTTON_KB_DEL"),
    SLOT(L"BUTTON_KB_END"),
    SLOT(L"BUTTON_KB_PGDOWN"), // 465
    SLOT(L"BUTTON_KB_NUM7"),
    SLOT(L"BUTTON_KB_NUM8"),
    SLOT(L"BUTTON_KB_NUM9"),
    SLOT(L"BUTTON_KB_NUMPLUS"),
    SLOT(L"BUTTON_KB_CAPSLK"), // 470
    SLOT(L"BUTTON_KB_A"),
    SLOT(L"BUTTON_KB_S"),
    SLOT(L"BUTTON_KB_D"),
    SLOT(L"BUTTON_KB_F"),
    SLOT(L"BUTTON_KB_G"), // 475
    SLOT(L"BUTTON_KB_H"),
    SLOT(L"BUTTON_KB_J"),
    SLOT(L"BUTTON_KB_K"),
    SLOT(L"BUTTON_KB_L"),
    SLOT(L"BUTTON_KB_COLON"), // 480
    SLOT(L"BUTTON_KB_QUOTN"),
    SLOT(L"BUTTON_KB_ENTER"),
    SLOT(L"BUTTON_KB_NUM4"),
    SLOT(L"BUTTON_KB_NUM5"),
    SLOT(L"BUTTON_KB_NUM6"), // 485
    CONFIG_ONLY(L"BUTTON_KB_BRAZIL_NUM_DECIMAL"),
    SLOT(L"BUTTON_KB_LTSHFT"),
    SLOT(L"BUTTON_KB_Z"),
    SLOT(L"BUTTON_KB_X"),
    SLOT(L"BUTTON_KB_C"), // 490
    SLOT(L"BUTTON_KB_V"),
    SLOT(L"BUTTON_KB_B"),
    SLOT(L"BUTTON_KB_N"),
    SLOT(L"BUTTON_KB_M"),
    SLOT(L"BUTTON_KB_LESSTHN"), // 495
    SLOT(L"BUTTON_KB_GRTRTHN"),
    SLOT(L"BUTTON_KB_QTNMRK"),
    SLOT(L"BUTTON_KB_RTSHFT"),
    SLOT(L"BUTTON_KB_UPARW"),
    SLOT(L"BUTTON_KB_NUM1"), // 500
    SLOT(L"BUTTON_KB_NUM2"),
    SLOT(L"BUTTON_KB_NUM3"),
    SLOT(L"BUTTON_KB_NUMENTR"),
    SLOT(L"BUTTON_KB_LTCTRL"),
    SLOT(L"BUTTON_KB_LTWIN"), // 505
    SLOT(L"BUTTON_KB_LTALT"),
    SLOT(L"BUTTON_KB_SPACE"),
    SLOT(L"BUTTON_KB_RTALT"),
    SLOT(L"BUTTON_KB_RTWIN"),
    SLOT(L"BUTTON_KB_VMR"), // 510
    SLOT(L"BUTTON_KB_MENU"),
    SLOT(L"BUTTON_KB_RTCTRL"),
    SLOT(L"BUTTON_KB_LTARW"),
    SLOT(L"BUTTON_KB_DWNARW"),
    SLOT(L"BUTTON_KB_RTARW"), // 515
    SLOT(L"BUTTON_KB_NUM0"),
    SLOT(L"BUTTON_KB_NUM_PT"),
    SLOT(L"BUTTON_KB_LMCR1"),
    SLOT(L"BUTTON_KB_LMCR2"),
    SLOT(L"BUTTON_KB_LMCR3"), // 520
    SLOT(L"BUTTON_KB_LMCR4"),
    SLOT(L"BUTTON_KB_LMCR5"),
    SLOT(L"BUTTON_KB_EU1_NOTE2"),
    SLOT(L"BUTTON_KB_EU2_NOTE2"),
    SLOT(L"BUTTON_KB_INTL2_YEN"), // 525
    SLOT(L"BUTTON_KB_INTL2_KATA_HIRA"),
    SLOT(L"BUTTON_KB_INTL5_MUHENKAN"),
    SLOT(L"BUTTON_KB_INTL4_HENKAN"),
    SLOT(L"BUTTON_KB_INTL1_RO"),
    SLOT(L"BUTTON_KB_LANG2_HANJA"), // 530
    SLOT(L"BUTTON_KB_LANG1_HANG_ENG"),
    SLOT(nullptr),
    SLOT(nullptr),
    SLOT(L"BITMAP_KB_ESC"),
    SLOT(L"BITMAP_KB_F1"), // 535
    SLOT(L"BITMAP_KB_F2"),
    SLOT(L"BITMAP_KB_F3"),
    SLOT(L"BITMAP_KB_F4"),
    SLOT(L"BITMAP_KB_F5"),
    SLOT(L"BITMAP_KB_F6"), // 540
    SLOT(L"BITMAP_KB_F7"),
    SLOT(L"BITMAP_KB_F8"),
    SLOT(L"BITMAP_KB_F9"),
    SLOT(L"BITMAP_KB_F10"),
    SLOT(L"BITMAP_KB_F11"), // 545
    SLOT(L"BITMAP_KB_F12"),
    SLOT(L"BITMAP_KB_PRTSC"),
    SLOT(L"BITMAP_KB_SCRLK"),
    SLOT(L"BITMAP_KB_PAUSE"),
    SLOT(L"BITMAP_KB_TILDE"), // 550
    SLOT(L"BITMAP_KB_1"),
    SLOT(L"BITMAP_KB_2"),
    SLOT(L"BITMAP_KB_3"),
    SLOT(L"BITMAP_KB_4"),
    SLOT(L"BITMAP_KB_5"), // 555
    SLOT(L"BITMAP_KB_6"),
    SLOT(L"BITMAP_KB_7"),
    SLOT(L"BITMAP_KB_8"),
    SLOT(L"BITMAP_KB_9"),
    SLOT(L"BITMAP_KB_0"), // 560
    SLOT(L"BITMAP_KB_MINUS"),
    SLOT(L"BITMAP_KB_PLUS"),
    SLOT(L"BITMAP_KB_BKSPC"),
    SLOT(L"BITMAP_KB_INSRT"),
    SLOT(L"BITMAP_KB_HOME"), // 565
    SLOT(L"BITMAP_KB_PGUP"),
    SLOT(L"BITMAP_KB_NUMLK"),
    SLOT(L"BITMAP_KB_NUMSH"),
    SLOT(L"BITMAP_KB_NUMSR"),
    SLOT(L"BITMAP_KB_NUMMS"), // 570
    SLOT(L"BITMAP_KB_TAB"),
    SLOT(L"BITMAP_KB_Q"),
    SLOT(L"BITMAP_KB_W"),
    SLOT(L"BITMAP_KB_E"),
    SLOT(L"BITMAP_KB_R"), // 575
    SLOT(L"BITMAP_KB_T"),
    SLOT(L"BITMAP_KB_Y"),
    SLOT(L"BITMAP_KB_U"),
    SLOT(L"BITMAP_KB_I"),
    SLOT(L"BITMAP_KB_O"), // 580
    SLOT(L"BITMAP_KB_P"),
    SLOT(L"BITMAP_KB_LTCRBKT"),
    SLOT(L"BITMAP_KB_RTCRBKT"),
    SLOT(L"BITMAP_KB_VRTLINE"),
    SLOT(L"BITMAP_KB_DEL"), // 585
    SLOT(L"BITMAP_KB_END"),
    SLOT(L"BITMAP_KB_PGDOWN"),
    SLOT(L"BITMAP_KB_NUM7"),
    SLOT(L"BITMAP_KB_NUM8"),
    SLOT(L"BITMAP_KB_NUM9"), // 590
    SLOT(L"BITMAP_KB_NUMPLUS"),
    SLOT(L"BITMAP_KB_CAPSLK"),
    SLOT(L"BITMAP_KB_A"),
    SLOT(L"BITMAP_KB_S"),
    SLOT(L"BITMAP_KB_D"), // 595
    SLOT(L"BITMAP_KB_F"),
    SLOT(L"BITMAP_KB_G"),
    SLOT(L"BITMAP_KB_H"),
    SLOT(L"BITMAP_KB_J"),
    SLOT(L"BITMAP_KB_K"), // 600
    SLOT(L"BITMAP_KB_L"),
    SLOT(L"BITMAP_KB_COLON"),
    SLOT(L"BITMAP_KB_QUOTN"),
    SLOT(L"BITMAP_KB_ENTER"),
    SLOT(L"BITMAP_KB_NUM4"), // 605
    SLOT(L"BITMAP_KB_NUM5"),
    SLOT(L"BITMAP_KB_NUM6"),
    SLOT(L"BITMAP_KB_LTSHFT"),
    SLOT(L"BITMAP_KB_Z"),
    SLOT(L"BITMAP_KB_X"), // 610
    SLOT(L"BITMAP_KB_C"),
    SLOT(L"BITMAP_KB_V"),
    SLOT(L"BITMAP_KB_B"),
    SLOT(L"BITMAP_KB_N"),
    SLOT(L"BITMAP_KB_M"), // 615
    SLOT(L"BITMAP_KB_LESSTHN"),
    SLOT(L"BITMAP_KB_GRTRTHN"),
    SLOT(L"BITMAP_KB_QTNMRK"),
    SLOT(L"BITMAP_KB_RTSHFT"),
    SLOT(L"BITMAP_KB_UPARW"), // 620
    SLOT(L"BITMAP_KB_NUM1"),
    SLOT(L"BITMAP_KB_NUM2"),
    SLOT(L"BITMAP_KB_NUM3"),
    SLOT(L"BITMAP_KB_NUMENTR"),
    SLOT(L"BITMAP_KB_LTCTRL"), // 625
    SLOT(L"BITMAP_KB_LTWIN"),
    SLOT(L"BITMAP_KB_LTALT"),
    SLOT(L"BITMAP_KB_SPACE"),
    SLOT(L"BITMAP_KB_RTALT"),
    SLOT(L"BITMAP_KB_RTWIN"), // 630
    SLOT(L"BITMAP_KB_VMR"),
    SLOT(L"BITMAP_KB_MENU"),
    SLOT(L"BITMAP_KB_RTCTRL"),
    SLOT(L"BITMAP_KB_LTARW"),
    SLOT(L"BITMAP_KB_DWNARW"), // 635
    SLOT(L"BITMAP_KB_RTARW"),
    SLOT(L"BITMAP_KB_NUM0"),
    SLOT(L"BITMAP_KB_NUM_PT"),
    SLOT(L"BITMAP_KB_LMCR1"),
    SLOT(L"BITMAP_KB_LMCR2"), // 640
    SLOT(L"BITMAP_KB_LMCR3"),
    SLOT(L"BITMAP_KB_LMCR4"),
    SLOT(L"BITMAP_KB_LMCR5"),
    SLOT(L"BITMAP_KB_EU1_NOTE2"),
    SLOT(L"BITMAP_KB_EU2_NOTE2"), // 645
    SLOT(L"BITMAP_KB_INTL2_YEN"),
    SLOT(L"BITMAP_KB_INTL2_KATA_HIRA"),
    SLOT(L"BITMAP_KB_INTL5_MUHENKAN"),
    SLOT(L"BITMAP_KB_INTL4_HENKAN"),
    SLOT(L"BITMAP_KB_INTL1_RO"), // 650
    SLOT(L"BITMAP_KB_LANG2_HANJA"),
    SLOT(L"BITMAP_KB_LANG1_HANG_ENG"),
    SLOT(nullptr),
    SLOT(L"BITMAP_MECHKBD"),
    SLOT(L"KBDDEF_WINDOWS"), // 655
    SLOT(L"TEXT_ASSIGN_FUNCTION"),
    SLOT(L"TEXT_ASSIGNSELECT_DEFAULT"),
    SLOT(L"TEXT_ASSIGNSELECT_SINGLEKEY"),
    SLOT(L"TEXT_ASSIGNSELECT_MACRO"),
    SLOT(L"TEXT_ASSIGNSELECT_PROFILE"), // 660
    SLOT(L"TEXT_ASSIGNSELECT_LAUNCHPROGRAM"),
    SLOT(L"TEXT_CURRENTASSIGNMENT_HEADING"),
    SLOT(L"TEXT_CURRENTASSIGNMENT_TEXT"),
    SLOT(L"BUTTON_ASSIGNSELECT_DEFAULT"),
    SLOT(L"BUTTON_ASSIGNSELECT_SINGLEKEY"), // 665
    SLOT(L"BUTTON_ASSIGNSELECT_MACRO"),
    SLOT(L"BUTTON_ASSIGNSELECT_PROFILE"),
    SLOT(L"BUTTON_ASSIGNSELECT_LAUNCHPROGRAM"),
    SLOT(L"LIST_DROPDOWN_POPUP"),
    SLOT(L"BITMAP_VBAR_MACROMSEC_VL"), // 670
    SLOT(L"BITMAP_VBAR_MACROMSEC_VR"),
    SLOT(L"BITMAP_VBAR_MACROMSEC_HT"),
    SLOT(L"BITMAP_VBAR_MACROMSEC_HB"), // 675
};

#undef SLOT
#undef CONFIG_ONLY

const LPCWSTR kKeyActions[]
    = {L"$cut",          L"$copy",  L"$paste",       L"$undo",        L"$all",         L"$find",
       L"$new",          L"$print", L"$save",        L"$swapwindows", L"$closewindow", L"$lockpc",
       L"$openexplorer", L"$run",   L"$showdesktop", L"$zoomin",      L"$zoomout"};

const std::pair<UINT, LPCWSTR> kKeyLabels[]
    = {{8, L"BkSp"},    {9, L"Tab"},     {12, L"Clr"},   {13, L"Ret"},   {16, L"Shft"},      {17, L"Ctrl"},
       {18, L"Alt"},    {19, L"Pause"},  {20, L"CpLk"},  {27, L"Esc"},   {32, L"Spc"},       {33, L"PgUp"},
       {34, L"PgDn"},   {35, L"End"},    {36, L"Home"},  {37, L"Lft"},   {38, L"Up"},        {39, L"Rht"},
       {40, L"Dn"},     {41, L"Select"}, {42, L"Prnt"},  {43, L"Exe"},   {44, L"Print"},     {45, L"Ins"},
       {46, L"Del"},    {47, L"Hlp"},    {91, L"LWin"},  {92, L"RWin"},  {93, L"Apps"},      {96, L"Num0"},
       {97, L"Num1"},   {98, L"Num2"},   {99, L"Num3"},  {100, L"Num4"}, {101, L"Num5"},     {102, L"Num6"},
       {103, L"Num7"},  {104, L"Num8"},  {105, L"Num9"}, {106, L"Num*"}, {107, L"Num+"},     {108, L"NumRet"},
       {109, L"Num-"},  {110, L"Num."},  {111, L"Num/"}, {112, L"F1"},   {113, L"F2"},       {114, L"F3"},
       {115, L"F4"},    {116, L"F5"},    {117, L"F6"},   {118, L"F7"},   {119, L"F8"},       {120, L"F9"},
       {121, L"F10"},   {122, L"F11"},   {123, L"F12"},  {124, L"F13"},  {125, L"F14"},      {126, L"F15"},
       {127, L"F16"},   {128, L"F17"},   {144, L"Numl"}, {145, L"Scrl"}, {160, L"LShft"},    {161, L"RShft"},
       {162, L"LCtrl"}, {163, L"RCtrl"}, {164, L"LAlt"}, {165, L"RAlt"}, {166, L"Backward"}, {167, L"Forward"}};

const std::pair<COLORREF, LPCWSTR> kColours[]
    = {{0x0000FF, L"RED"},      {0x00FF00, L"GREEN"}, {0x067401, L"GREEN2"},   {0x094701, L"GREEN3"},
       {0x021E00, L"GREEN4"},   {0xFF0000, L"BLUE"},  {0xC57700, L"BLUE2"},    {0x000000, L"BLACK"},
       {0x0B0B0B, L"BLACK2"},   {0xFFFFFF, L"WHITE"}, {0x3A3A3A, L"DARKGREY"}, {0x777069, L"MIDGREY"},
       {0x2B2B2B, L"DARKGREY2"}};

// Registry language name per LANGUAGE_* item; the tray's vocabulary has no Brazilian item.
const std::pair<LPCWSTR, LPCWSTR> kLanguages[] = {{L"LANGUAGE_DEFAULT", L"English"},
                                                  {L"LANGUAGE_CHINESE_SIMPLIFIED", L"ChineseSimplified"},
                                                  {L"LANGUAGE_CHINESE_TRADITIONAL", L"ChineseTraditional"},
                                                  {L"LANGUAGE_FRENCH", L"French"},
                                                  {L"LANGUAGE_FRENCHCANADIAN", L"FrenchCanadian"},
                                                  {L"LANGUAGE_GERMAN", L"German"},
                                                  {L"LANGUAGE_KOREAN", L"Korean"},
                                                  {L"LANGUAGE_RUSSIAN", L"Russian"},
                                                  {L"LANGUAGE_JAPANESE", L"Japanese"},
                                                  {L"LANGUAGE_SPANISH", L"Spanish"},
                                                  {L"LANGUAGE_PORTUGUESE_BRAZIL", L"PortugueseBrazil"},
                                                  {L"LANGUAGE_THAI", L"English"},
                                                  {L"LANGUAGE_NORDIC", L"English"},
                                                  {L"LANGUAGE_UK", L"English"},
                                                  {L"LANGUAGE_TURKISH", L"English"},
                                                  {L"LANGUAGE_GREEK", L"English"}};

const LPCWSTR kListColumns[]
    = {L"LCITEM_PROFILECURRENT", L"LCITEM_PROFILEID",     L"LCITEM_PROFILENAME",     L"LCITEM_PROFILEEXE",
       L"LCITEM_AUTOSWITCH",     L"LCITEM_MCREVENT_ICON", L"LCITEM_MCREVENT_DESCRIP"};

const LPCWSTR kControlKinds[] = {L"ICON", L"STATIC", L"EDIT", L"COMBO", L"CHECKBOX", L"FILEDIALOG"};

const LPCWSTR kImageKinds[] = {L"ICON", L"STATIC"};

// KBLAYOUT_* item per device layout code, in code order.
const LPCWSTR kLayouts[] = {L"KBLAYOUT_ENGLISH",  L"KBLAYOUT_ENGLISH",          L"KBLAYOUT_GREEK",
                            L"KBLAYOUT_GERMAN",   L"KBLAYOUT_FRENCH",           L"KBLAYOUT_RUSSIAN",
                            L"KBLAYOUT_UK",       L"KBLAYOUT_NORDIC",           L"KBLAYOUT_CHINESE_TRADITIONAL",
                            L"KBLAYOUT_KOREAN",   L"KBLAYOUT_TURKISH",          L"KBLAYOUT_THAI",
                            L"KBLAYOUT_JAPANESE", L"KBLAYOUT_PORTUGUESE_BRAZIL"};

#ifdef FERRO_TRAY_VOCABULARY
constexpr bool kTrayProgram = true;
#else
constexpr bool kTrayProgram = false;
#endif

} // namespace

bool SkinNameEquals(LPCWSTR a, LPCWSTR b)
{
    if (!a || !b)
        return false;
    for (; *a && *b; ++a, ++b)
        if (FoldAsciiUpper(*a) != FoldAsciiUpper(*b))
            return false;
    return *a == *b;
}

void InitVocabularyTables()
{
    Tables& t = Vocabulary();
    for (int i = 0; i < int(std::size(kKeyActions)); ++i)
        Put(t.keyActions, i + 1, kKeyActions[i]);

    int id = 0;
    for (const Slot& slot : kItemSlots) {
        if (kTrayProgram && slot.configuratorOnly)
            continue;
        if (slot.name)
            Put(t.itemNames, id, slot.name);
        ++id;
    }

    for (auto it = t.itemNames.rbegin(); it != t.itemNames.rend(); ++it)
        t.itemIndex[it->second] = int(it->first);

    for (const auto& label : kKeyLabels)
        Put(t.keyLabels, label.first, label.second);
    for (const auto& colour : kColours)
        Put(t.colours, colour.first, colour.second);
    for (const auto& language : kLanguages) {
        int languageId = LookupSkinItemId(language.first);
        if (languageId != -1)
            Put(t.languages, languageId, language.second);
    }
    for (int i = 0; i < int(std::size(kListColumns)); ++i)
        Put(t.listColumns, i, kListColumns[i]);
    for (int i = 0; i < int(std::size(kControlKinds)); ++i)
        Put(t.controlKinds, i, kControlKinds[i]);
    for (int i = 0; i < int(std::size(kImageKinds)); ++i)
        Put(t.imageKinds, i, kImageKinds[i]);

    t.layouts.clear();
    for (int code = 0; code < int(std::size(kLayouts)); ++code) {
        int layoutId = LookupSkinItemId(kLayouts[code]);
        if (layoutId != -1)
            t.layouts.push_back({code, layoutId});
    }
}

int LookupSkinItemId(LPCWSTR name)
{
    if (!name)
        return -1;
    const auto& index = Vocabulary().itemIndex;
    auto it = index.find(std::wstring_view(name));
    return it == index.end() ? -1 : it->second;
}

int LookupKeyActionId(LPCWSTR name)
{
    return int(FindByName(Vocabulary().keyActions, name, -1));
}

COLORREF LookupColour(LPCWSTR name)
{
    return COLORREF(FindByName(Vocabulary().colours, name, kUnknownColour));
}

int LookupLanguageId(LPCWSTR name)
{
    return int(FindByName(Vocabulary().languages, name, -1));
}

int LookupListColumnId(LPCWSTR name)
{
    return int(FindByName(Vocabulary().listColumns, name, -1));
}

int LookupControlKind(LPCWSTR name)
{
    return int(FindByName(Vocabulary().controlKinds, name, -1));
}

int LookupImageKind(LPCWSTR name)
{
    return int(FindByName(Vocabulary().imageKinds, name, -1));
}

int LookupKeyboardLayoutItemId(int layoutCode)
{
    for (const auto& entry : Vocabulary().layouts)
        if (entry.first == layoutCode)
            return entry.second;
    return -1;
}

LPCWSTR GetKeyActionName(int id)
{
    return FindByKey(Vocabulary().keyActions, id);
}

LPCWSTR GetKeyLabel(UINT virtualKey)
{
    return FindByKey(Vocabulary().keyLabels, virtualKey);
}
