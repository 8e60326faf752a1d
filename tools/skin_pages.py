"""The configurator's skin pages: the main window, its three tab pages, the key pages of the
keyboard layouts and every popup, laid out on the product's grid (data/skin/palette.txt for the
colours, skin_elements.py for the look of each element).

Which pages exist and which items each must hold is data/skin/lookups.csv; the generator checks
every page against it, and the page lint checks the built program folder."""
import xml.etree.ElementTree as ET

from skin_elements import Page, child, rect

MAIN_W, MAIN_H = 960, 600
TOP_BAR, BOTTOM_BAR = 56, 52
POPUP_W, POPUP_H = 420, 220
# Room for the longest OK or Cancel caption (German "Abbrechen") with a margin either side.
POPUP_BUTTON_W = 124
RADIUS = 12
POPUP_RADIUS = 10
MARGIN = 16
# The toolkit draws a left-aligned single-line text this far inside its item: such an item starts
# this much left of the edge its text lines up with.
TEXT_INSET = 5
# Where the texts and fields of a popup start.
POPUP_MARGIN = 32
# The version lines at the left of the bottom bar.
VERSIONS_W = 160

# The tab pages' hint line, under their heading.
HINT_Y, HINT_H = TOP_BAR + 48, 18
# The key-assignment page's reset button, its bottom on the last assignment button's.
RESET_Y = MAIN_H - BOTTOM_BAR - 60
# Keyboard picture on the key-assignment page, centred in the space between the hint and the reset
# button, and the column beside it.
KEYBOARD_X = MARGIN
COLUMN_X = 776
COLUMN_W = MAIN_W - MARGIN - COLUMN_X

ASSIGN_KINDS = [
    ("DEFAULT", "default", "$DefaultKey"),
    ("SINGLEKEY", "key", "$SingleKey"),
    ("MACRO", "macro", "$Macro"),
    ("PROFILE", "profile", "$Profile"),
    ("LAUNCHPROGRAM", "program", "$LaunchProgram"),
]
# The assignment display's icons, by the file names the toolkit loads.
DISPLAY_ICONS = {
    "icon_asskey_default.bmp": "default",
    "icon_asskey_single_key.bmp": "key",
    "icon_asskey_macro.bmp": "macro",
    "icon_asskey_profile.bmp": "profile",
    "icon_asskey_app.bmp": "program",
}

PROFILE_MENU = ["$New", "$Rename", "$SetActive", "$Copy", "$AssignApplication", "$UnassignApplication",
                "$Import", "$Export", "$RestoreDefault", "$Delete"]
MACRO_KEY_MENU = ["$Edit", "$InsertDelay", "$Delete"]
MACRO_MOUSE_MENU = ["$InsertDelay", "$Delete"]


def window_pictures(look, page, kind):
    """BACKGROUND and MASK of a window page; kind is "main" or "popup"."""
    w, h = page.size
    pics = look.pics
    if kind == "main":
        face = pics.fill("main_window", w=w, h=h, r=RADIUS, inner_w=w - 2 * RADIUS, top=TOP_BAR,
                         work_h=h - TOP_BAR - BOTTOM_BAR, bottom=h - BOTTOM_BAR)
        radius = RADIUS
    else:
        face = pics.fill("popup_window", w=w, h=h, r=POPUP_RADIUS, inner_r=POPUP_RADIUS - 1, frame_w=w - 2, frame_h=h - 2,
                         inner_w=w - 2 * POPUP_RADIUS, button_row=h - 60, inner_line=w - 2)
        radius = POPUP_RADIUS
    stem = page.file_name[:-4] if kind == "main" else f"popup_{w}x{h}"
    background = pics.add(f"{stem}_background.bmp", face)
    mask = pics.add(f"{stem}_mask.bmp", pics.fill("window_mask", w=w, h=h, r=radius), mask=True)
    for tag, name in (("BACKGROUND", background), ("MASK", mask)):
        header = ET.Element(tag)
        header.text = name
        page.headers.append(header)


def main_page(look):
    page = Page("MainPage.xml", "GUIPANEL", (MAIN_W, MAIN_H))
    window_pictures(look, page, "main")
    tab_w = 168
    for i, (name, key) in enumerate((("BUTTON_ASSIGNKEYS", "$KeyAssignment"), ("BUTTON_MANAGEPROFILES", "$Profiles"),
                                     ("BUTTON_MANAGEMACROS", "$Macros"))):
        page.add(look.button(name, 248 + i * tab_w, 0, tab_w, TOP_BAR - 1, "tab", "panel", caption=key,
                             font="FONT_ARIAL12_BUTTON", caps="U", checkbox=True))
    page.add(look.button("BUTTON_HELP", MAIN_W - 96, 12, 32, 32, "icon", "panel", icon="help", tooltip="$Help"))
    page.add(look.button("BUTTON_EXIT", MAIN_W - 56, 12, 32, 32, "icon", "panel", icon="close", tooltip="$Exit"))
    bar_y = MAIN_H - BOTTOM_BAR + 10
    for i, (name, key, kind) in enumerate((("BUTTON_OK", "$OK", "action"), ("BUTTON_CANCEL", "$Cancel", "action"),
                                           ("BUTTON_APPLY", "$Apply", "primary"))):
        page.add(look.button(name, MAIN_W - MARGIN - 3 * 128 + 8 + i * 128, bar_y, 120, 32, kind, "panel",
                             caption=key))
    # Beside the versions it updates, rather than alone in the middle of the bar.
    page.add(look.button("BUTTON_UPDATE", MARGIN + VERSIONS_W + 8, bar_y, 200, 32, "action", "panel",
                         caption="$DriverUpdates", tooltip="$DriverUpdatesTip", font="FONT_ARIAL14_BUTTON"))
    for i, (name, key) in enumerate((("TEXT_FIRMWAREVER", "$Firmware"), ("TEXT_DRIVERVER", "$Driver"))):
        page.add(look.text(name, MARGIN - TEXT_INSET, MAIN_H - BOTTOM_BAR + 8 + 18 * i, VERSIONS_W + TEXT_INSET, 18,
                           key, colour="text_secondary"))
    return page


def heading(look, name, key, x=MARGIN, y=TOP_BAR + 18, w=500):
    return look.text(name, x - TEXT_INSET, y, w, 26, key, font="FONT_ARIAL18B")


def page_hint(look, name, key, w=900):
    return look.text(name, MARGIN - TEXT_INSET, HINT_Y, w, HINT_H, key, colour="text_secondary")


def label(look, name, x, y, w, key):
    """A caps label over the field at x, its text on the field's left edge."""
    return look.text(name, x - TEXT_INSET, y, w + TEXT_INSET, 16, key, font="FONT_ARIAL12_BUTTON",
                     colour="text_secondary", caps="U")


def assign_page(look):
    page = Page("AssignKeys.xml", "ITEMLIST")
    page.add(heading(look, "TEXT_ASSIGNKEY_TAB_TITLE", "$KeyAssignment"))
    page.add(page_hint(look, "TEXT_CURRENTKEY", "$AssignHint", w=700))
    page.add(look.button("BUTTON_RESET", MARGIN, RESET_Y, 240, 32, "action", "window",
                         caption="$RestoreDefaults", font="FONT_ARIAL14_BUTTON"))
    x, y = COLUMN_X, TOP_BAR + 20
    page.add(label(look, "TEXT_PROFILENAME", x, y, COLUMN_W, "$ActiveProfile"))
    page.add(look.combo("LIST_GLOBALPROFILELIST", x, y + 20, COLUMN_W, 28, rows=8))
    page.add(label(look, "TEXT_CURRENTASSIGNMENT_HEADING", x, y + 64, COLUMN_W, "$CurrentAssignment"))
    page.add(look.assignment_display("BITMAPWIN_ASSIGNKEY", x, y + 84, COLUMN_W, 120))
    page.add(label(look, "TEXT_ASSIGN_FUNCTION", x, y + 220, COLUMN_W, "$AssignTo"))
    for i, (kind, icon, key) in enumerate(ASSIGN_KINDS):
        top = y + 240 + i * 42
        page.add(look.button(f"BUTTON_ASSIGNSELECT_{kind}", x, top, 36, 36, "assign", "window", icon=icon,
                             checkbox=True))
        page.add(look.text(f"TEXT_ASSIGNSELECT_{kind}", x + 44, top + 9, COLUMN_W - 44, 18, key,
                           checkbox=f"BUTTON_ASSIGNSELECT_{kind}"))
    for name, icon in DISPLAY_ICONS.items():
        look.plain(name, 24, 24, "display_ground", look.pics.icon(icon, "text", 0, 0))
    return page


def profile_page(look):
    page = Page("ManageProfiles.xml", "ITEMLIST")
    page.add(heading(look, "TEXT_PROFILE_TAB_TITLE", "$Profiles"))
    page.add(page_hint(look, "TEXT_PROFILEINFO", "$ProfilesHint"))
    list_w = MAIN_W - 2 * MARGIN
    # The columns fill the list, so that a row's band reaches its right edge (ten profiles at most
    # leave the list without a scroll bar).
    columns = [("LCITEM_PROFILECURRENT", "CHECKBOX", 80, "$Active", True),
               ("LCITEM_PROFILEID", "STATIC", 56, "$Number", False),
               ("LCITEM_PROFILENAME", "STATIC", 300, "$Name", False),
               ("LCITEM_PROFILEEXE", "STATIC", 340, "$Program", False),
               ("LCITEM_AUTOSWITCH", "CHECKBOX", list_w - 80 - 56 - 300 - 340, "$AutoSwitch", False)]
    page.add(look.list_control("LIST_PROFILELIST", MARGIN, TOP_BAR + 80, list_w, 300, columns))
    page.add(look.list_panel("LISTPANEL_PROFILEOPTIONS", 220, PROFILE_MENU))
    y = TOP_BAR + 396
    for i, (name, key) in enumerate((("BUTTON_NEWPROFILE", "$New"), ("BUTTON_IMPORTPROFILE", "$Import"),
                                     ("BUTTON_EXPORTPROFILE", "$Export"), ("BUTTON_DELETEPROFILE", "$Delete"))):
        page.add(look.button(name, MARGIN + i * 156, y, 148, 32, "action", "window", caption=key))
    page.add(look.button("BUTTON_ENABLE_PROFILE_OSD", MARGIN, y + 52, 18, 18, "check", "window", checkbox=True))
    page.add(look.text("TEXT_ENABLE_PROFILE_OSD", MARGIN + 28, y + 52, 600, 18, "$ProfileOsd",
                       checkbox="BUTTON_ENABLE_PROFILE_OSD"))
    return page


def macro_page(look):
    page = Page("ManageMacros.xml", "ITEMLIST")
    page.add(heading(look, "TEXT_MACRO_TAB_TITLE", "$Macros", w=260))
    page.add(page_hint(look, "TEXT_ADDONPARA1", "$MacrosHint"))
    content = TOP_BAR + 80
    left, left_w = MARGIN, 260
    y = content
    page.add(label(look, "TEXT_MACROLIST_HEADING", left, y, left_w, "$Macro"))
    page.add(look.combo("LIST_GLOBALMACROLIST", left, y + 20, left_w, 28, rows=10))
    for i, (name, key) in enumerate((("BUTTON_MACRO_CREATE", "$New"), ("BUTTON_MACRO_DELETE", "$Delete"),
                                     ("BUTTON_MACRO_IMPORT", "$Import"), ("BUTTON_MACRO_EXPORT", "$Export"))):
        page.add(look.button(name, left + (i % 2) * 134, y + 60 + (i // 2) * 40, 126, 32, "action", "window",
                             caption=key))
    y = content + 160
    page.add(label(look, "TEXT_MACROEVENTS", left, y, left_w, "$Recorder"))
    for i, (name, icon, look_name, tip) in enumerate((
            ("BUTTON_MACRO_RECORD_START", "record", "record", "$Record"),
            ("BUTTON_MACRO_RECORD_STOP", "stop", "action", "$StopRecordingMacroEvents"),
            ("BUTTON_MACRO_RECORD_PLAY", "play", "action", "$Play"),
            ("BUTTON_MACRO_RECORD_BACKWARD", "first", "action", "$FirstEvent"),
            ("BUTTON_MACRO_RECORD_FORWARD", "last", "action", "$LastEvent"))):
        page.add(look.button(name, left + i * 52, y + 20, 44, 36, look_name, "window", icon=icon, tooltip=tip))
    y = content + 244
    page.add(label(look, "TEXT_DELAY_MS", left, y, left_w, "$Delays"))
    page.add(look.button("BUTTON_IGNORE_DELAY", left, y + 24, 18, 18, "check", "window", checkbox=True))
    page.add(look.text("TEXT_IGNORE_DELAY", left + 28, y + 24, left_w - 28, 18, "$IgnoreDelays",
                       checkbox="BUTTON_IGNORE_DELAY"))
    page.add(look.button("BUTTON_INSERTDEFAULT_DELAY", left, y + 54, 18, 18, "check", "window", checkbox=True))
    page.add(look.text("TEXT_INSERTDEFAULT_DELAY", left + 28, y + 54, 150, 18, "$FixedDelay",
                       checkbox="BUTTON_INSERTDEFAULT_DELAY"))
    page.add(look.edit("EDITCTRL_DEFAULT_DELAY", left + 182, y + 50, 56, 26, limit=7))
    page.add(look.text("TEXT_INSERTDEFAULT_DELAY_MS", left + 242, y + 54, 24, 18, "$ms",
                       colour="text_secondary"))
    page.add(look.edit("EDITCTRL_DELAY", left, y + 88, 80, 28, limit=7))
    page.add(look.button("BUTTON_INSERT_DELAY", left + 88, y + 86, 172, 32, "action", "window",
                         caption="$InsertDelayMs", font="FONT_ARIAL14_BUTTON"))

    events_x, events_w = 316, 380
    page.add(label(look, "TEXT_CURRENTASSIGNMENT_TEXT", events_x, content, events_w, "$MacroEvents"))
    for name, readonly in (("MACRO_DISPLAY", False), ("MACRO_DISPLAY_READONLY", True)):
        page.add(look.macro_display(name, events_x, content + 20, events_w, 376, readonly))
    page.add(look.list_panel("LISTPANEL_MACROOPTIONS", 200, MACRO_KEY_MENU))
    page.add(look.list_panel("LISTPANEL_MACROOPTIONS2", 200, MACRO_MOUSE_MENU))

    right = events_x + events_w + 24
    right_w = MAIN_W - MARGIN - right
    y = content
    page.add(label(look, "TEXT_INSERT_BASIC_COMMAND", right, y, right_w, "$BasicCommands"))
    page.add(look.combo("LIST_GLOBAL_BASIC_COMMANDS", right, y + 20, right_w, 28, rows=10))
    page.add(look.button("BUTTON_ADD_BASIC_MACRO_CMDS", right, y + 56, right_w, 32, "action", "window",
                         caption="$InsertCommand", font="FONT_ARIAL14_BUTTON"))
    y += 120
    page.add(label(look, "TEXT_INSERT_ADDITIONAL_COMMAND", right, y, right_w, "$MoreCommands"))
    page.add(look.combo("LIST_GLOBAL_ADDITIONAL_COMMANDS", right, y + 20, right_w, 28, rows=10))
    page.add(look.button("BUTTON_ADD_ADV_MACRO_CMDS", right, y + 56, right_w, 32, "action", "window",
                         caption="$InsertCommand", font="FONT_ARIAL14_BUTTON"))
    return page


def popup(look, file_name, cancel=True, height=POPUP_H):
    """A popup: its heading ("$<page>Heading"), OK (and Cancel) at the bottom right."""
    page = Page(file_name, "GUIPANEL", (POPUP_W, height))
    window_pictures(look, page, "popup")
    page.add(look.text("TEXT_WARNDLG_HEADING", POPUP_MARGIN - TEXT_INSET, 20, POPUP_W - 52, 26,
                       text_key(file_name, "Heading"), font="FONT_ARIAL18B", colour="accent"))
    y, w = height - 46, POPUP_BUTTON_W
    page.add(look.button("BUTTON_POPUP_OK", POPUP_W - POPUP_MARGIN - w - (w + 8 if cancel else 0), y, w, 32,
                         "primary", "panel", caption="$OK"))
    if cancel:
        page.add(look.button("BUTTON_POPUP_CANCEL", POPUP_W - POPUP_MARGIN - w, y, w, 32, "action", "panel",
                             caption="$Cancel"))
    return page


def text_key(file_name, role):
    """A popup's own texts are named after its page: "$ConfirmDeletePopupHeading"."""
    return f"${file_name[:-4]}{role}"


def hint(look, page, y=58):
    page.add(look.text("TEXT_WARNDLG_MESSAGE", POPUP_MARGIN - TEXT_INSET, y, POPUP_W - 56, 18,
                       text_key(page.file_name, "Hint"), colour="text_secondary"))


def popup_page(look, file_name, items):
    """The popup a page of the contract asks for, told by the items it must hold: a name, number or
    single-key entry, a selection, or a message that asks (OK and Cancel) or only tells (OK)."""
    edits = {"EDITCTRL_POPUP_NAMEENTRY": 20, "EDITCTRL_POPUP_NUMENTRY": 3, "EDITCTRL_POPUP_SINGLEKEYENTRY": None}
    edit = next((name for name in edits if name in items), None)
    if edit:
        page = popup(look, file_name)
        hint(look, page)
        page.add(look.edit(edit, POPUP_MARGIN, 84, POPUP_W - 2 * POPUP_MARGIN, 30, limit=edits[edit],
                           single_key=edit == "EDITCTRL_POPUP_SINGLEKEYENTRY"))
    elif "BUTTON_MACRO_PLAY_ONCE" in items:
        page = popup(look, file_name, height=300)
        hint(look, page)
        page.add(look.combo("LIST_DROPDOWN_POPUP", POPUP_MARGIN, 80, POPUP_W - 2 * POPUP_MARGIN, 28, rows=5))
        for i, (name, key) in enumerate((("BUTTON_MACRO_PLAY_ONCE", "$PlayOnce"),
                                         ("BUTTON_MACRO_PLAY_MULTIPLE", "$PlayTimes"),
                                         ("BUTTON_MACRO_PLAY_UNTILPRESSED", "$PlayUntilPressed"),
                                         ("BUTTON_MACRO_PLAY_WHILEPRESSED", "$PlayWhilePressed"))):
            top = 124 + i * 28
            page.add(look.button(name, POPUP_MARGIN, top, 18, 18, "radio", "panel", checkbox=True))
            page.add(look.text(f"TEXT_PREVIEW_0{i + 1}", POPUP_MARGIN + 28, top, POPUP_W - 2 * POPUP_MARGIN - 28, 18,
                               key, checkbox=name))
    elif "LIST_DROPDOWN_POPUP" in items:
        page = popup(look, file_name)
        hint(look, page)
        page.add(look.combo("LIST_DROPDOWN_POPUP", POPUP_MARGIN, 82, POPUP_W - 2 * POPUP_MARGIN, 28, rows=5))
    else:
        page = popup(look, file_name, cancel="BUTTON_POPUP_CANCEL" in items)
        page.add(look.text("TEXT_WARNDLG_MESSAGE", POPUP_MARGIN, 58, POPUP_W - 2 * POPUP_MARGIN, 92,
                           text_key(file_name, "Message"), multiline=True))
    return page


WINDOW_PAGES = {"MainPage.xml": main_page, "AssignKeys.xml": assign_page, "ManageProfiles.xml": profile_page,
                "ManageMacros.xml": macro_page}


def window_pages(look, lookups):
    """Every page of the contract (lookups: page -> {(item, element)}) but the key pages, which the
    key tables make: the main window and its tab pages by their own layouts, every other page as
    the popup its items call for."""
    pages = []
    for file_name, wanted in sorted(lookups.items()):
        if ("KBDDEF_WINDOWS", "KEYBOARDDEF") in wanted:
            continue
        builder = WINDOW_PAGES.get(file_name)
        pages.append(builder(look) if builder else popup_page(look, file_name, {item for item, _ in wanted}))
    return pages


def key_page(look, layout, keys, definition_file, defaults_file, translations):
    """The key page of one layout: the keyboard picture with one key item per row of its key table.
    Pictures and key rectangles both come from the table, so they cannot disagree. A key item is its
    cap, so that its legend is centred on the cap and measured against it.

    A legend is the text itself, or a language key whose texts in each language translations gives
    (by the key folded). A legend of one character in every language (letters, digits, marks) is
    drawn large, in the lists' font, whose size keeps the dots of a capital umlaut apart; a longer
    one in the narrow legend font. A legend that some language breaks into lines is multiline."""
    w = max(int(k["x"]) + int(k["w"]) for k in keys) + 12
    h = max(int(k["y"]) + int(k["h"]) for k in keys) + 12
    pictures = keyboard_pictures(look, layout, keys, w, h)
    page = Page(f"Keys{layout}.xml", "KEYBOARD")
    page.headers.append(ET.Element("KEYBOARDDEF", name="KBDDEF_WINDOWS", file=definition_file,
                                   kbddefaults=defaults_file))
    plate = ET.Element("BITMAPITEM", name="BITMAP_MECHKBD")
    rect(plate, KEYBOARD_X, (HINT_Y + HINT_H + RESET_Y - h) // 2, w, h)
    child(plate, "SBMN", pictures["SBMN"])
    page.add(plate)
    key_list = ET.Element("KBDKEYLIST", windowid="BITMAP_MECHKBD")
    shared = ET.SubElement(key_list, "BUTTONBITMAPS")
    for tag in ("SBMN", "SBMO", "SBMD", "SBMDS", "SBMM"):
        child(shared, tag, pictures[tag])
    for key in keys:
        legend = key["legend"]
        texts = translations.get(legend[1:].upper(), [legend]) if legend.startswith("$") else [legend]
        font = "FONT_ARIAL14" if all(len(text) == 1 for text in texts) else "FONT_ARIAL10"
        item = ET.SubElement(key_list, "KBDKEY", name=key["item"], kbddefid=key["name"], caption=legend,
                             justify="C", fontid=font)
        if any("\\n" in text for text in texts):
            item.set("multiline", "1")
        cap = cap_box(key)
        rect(item, *cap)
        info = ET.SubElement(item, "BMPINFO", name=key["item"].replace("BUTTON_KB_", "BITMAP_KB_"))
        child(info, "SBMN", pictures["SBMN"])
        child(info, "SBMD", pictures["SBMD"])
        rect(info, *cap)
    page.key_list = key_list
    return page


# A cap stands this far inside its key's cell of the key table, so that neighbouring caps show the
# plate between them.
CAP_GAP = 1


def cap_box(key):
    """x, y, w, h of a key's cap on the keyboard picture."""
    x, y, w, h = (int(key[c]) for c in ("x", "y", "w", "h"))
    return x + CAP_GAP, y + CAP_GAP, w - 2 * CAP_GAP, h - 2 * CAP_GAP


def keyboard_pictures(look, layout, keys, w, h):
    """The four whole-keyboard pictures (normal, over, down, disabled) and the keys' mask."""
    palette = look.palette
    # The key items show the over picture for the key under the mouse and the selected key, the down
    # picture for a key with an assignment of its own. Outlines lie on whole pixels, so that they
    # show at full strength.
    states = {
        "SBMN": ("raised", "hairline", 1, "edge_light", None),
        "SBMO": ("accent_dim", "accent", 2, "accent_dim", None),
        "SBMD": ("raised", "assigned", 1, "edge_light", "assigned"),
        "SBMDS": ("raised_down", "hairline", 1, "raised_down", None),
    }
    names = {}
    for tag, (fill, stroke, width, top, mark) in states.items():
        caps = []
        for key in keys:
            x, y, kw, kh = cap_box(key)
            mark_svg = ""
            if mark:
                mark_svg = (f'<rect x="{x + 5}" y="{y + kh - 5}" width="{kw - 10}" height="2" rx="1" '
                            f'fill="{palette.hex(mark)}"/>')
            caps.append(look.pics.fill("keycap", x=x + width / 2, y=y + width / 2, w=kw - width, h=kh - width,
                                       fill=palette.hex(fill), stroke=palette.hex(stroke), stroke_width=width,
                                       top=palette.hex(top), top_x=x + 4, top_y=y + width, top_w=kw - 8,
                                       mark=mark_svg))
        svg = look.pics.fill("keyboard", w=w, h=h, plate_w=w - 1, plate_h=h - 1, plate=palette.hex("panel"),
                             keys="\n  ".join(caps))
        names[tag] = look.pics.add(f"keyboard_{layout.lower()}_{tag.lower()}.bmp", svg)
    shapes = "".join('<rect x="{}" y="{}" width="{}" height="{}" rx="4"/>'.format(*cap_box(k)) for k in keys)
    names["SBMM"] = look.pics.add(f"keyboard_{layout.lower()}_mask.bmp",
                                  look.pics.fill("keyboard_mask", w=w, h=h, keys=shapes), mask=True)
    return names
