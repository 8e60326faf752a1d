"""Writes the widget tests' program folder: solid-colour pictures, masks and icons as 24-bit BMP
files in <out>/skins, the test pages in <out>/xml, the benchmark's key page made from the key table,
the keyboard definition files copied into <out>/bin, the animation button's clip (made by
tools/make_avi_clip.py) in <out>/skins, and a header naming the pictures' and the clip's colours for
the tests. Every picture and colour is described once, here.

    make_test_skin.py PAGES_DIR OUT_DIR KEY_TABLE KEY_FILES_DIR HEADER"""
import csv
import shutil
import struct
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tools"))
import make_avi_clip  # noqa: E402

WHITE = 0xFFFFFF
BLACK = 0x000000


def bmp(width, height, pixel):
    """A bottom-up 24-bit Windows bitmap; pixel(x, y) gives 0xRRGGBB."""
    row = (width * 3 + 3) & ~3
    data = bytearray()
    for y in range(height - 1, -1, -1):
        line = bytearray()
        for x in range(width):
            c = pixel(x, y)
            line += bytes((c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF))
        line += b"\0" * (row - len(line))
        data += line
    header = struct.pack("<2sIHHI", b"BM", 54 + len(data), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    return header + info + bytes(data)


def solid(colour):
    return lambda x, y: colour


def inside(rects):
    """Black inside any of the rectangles (left, top, right, bottom), white elsewhere: a mask."""
    return lambda x, y: BLACK if any(l <= x < r and t <= y < b for l, t, r, b in rects) else WHITE


# Named colours: the tests check the pixels of solid areas against these.
COLOURS = {
    "Panel": 0x204060,
    "Popup": 0x303030,
    "ButtonNormal": 0xC00000,
    "ButtonOver": 0x00C000,
    "ButtonDown": 0x0000C0,
    "ButtonDisabled": 0x808080,
    "KeyNormal": 0xA0A000,
    "KeyOver": 0x00A0A0,
    "KeyDown": 0xA000A0,
    "DisplayNormal": 0x500000,
    "DisplayOver": 0x005000,
    "DisplayDown": 0x000050,
    "CloseUpNormal": 0xE0E000,
    "CloseUpDown": 0xE000E0,
    "IconProfile": 0xFF8000,
    "Picture": 0x00FFFF,
    "ScrollTrack": 0x555555,
    "ScrollThumb": 0xEEEEEE,
    "ProfileNormal": 0xB04000,
    "ProfileOver": 0x40B000,
    "ProfilePressed": 0x0040B0,
    "ProfileDisabled": 0x707070,
    "Track": 0x306090,
    "ApmTrack": 0xC8A050,
    "Thumb": 0xD02020,
    "ThumbOver": 0x20D020,
    "MarkerTrack": 0x2020A0,
    "MarkerFill": 0x20A0A0,
    "DpiFrame": 0x602060,
    "DpiFrameSelected": 0x206020,
    "DpiWindow": 0x909000,
    "StageSelected": 0xE06000,
    "ClipFirst": 0xFF0000,
    "ClipLast": 0x0000FF,
    "CheckOff": 0x802020,
    "CheckOn": 0x20A020,
    "EventKeyDown": 0xA04000,
    "EventKeyUp": 0x00A040,
    "EventDelay": 0x4000A0,
    "EventDelaySelected": 0x8080FF,
    "EventMouse": 0xA0A040,
    "EventMouseSelected": 0xFFFF80,
}

# The animation button's clip: one frame of each colour, this many milliseconds each, this size.
CLIP = ("clip.avi", 48, 32, 250, ("ClipFirst", "ClipLast"))


def beyond(left, colour):
    """A page-sized picture that has colour only right of x = left, so that a widget which cuts its
    part at its own rectangle shows colour and one that cuts at the corner shows black."""
    return lambda x, y: colour if x >= left else BLACK


PICTURES = {
    # The test panel: 240 x 180, its top-left 20 x 20 corner cut away by the mask.
    "panel_bg.bmp": (240, 180, solid(COLOURS["Panel"])),
    "panel_mask.bmp": (240, 180, lambda x, y: WHITE if x < 20 and y < 20 else BLACK),
    # The popups: 200 x 100, no cut-away.
    "popup_bg.bmp": (200, 100, solid(COLOURS["Popup"])),
    "popup_mask.bmp": (200, 100, solid(BLACK)),
    # Button states; the mask cuts away the left 6 columns.
    "btn_n.bmp": (60, 20, solid(COLOURS["ButtonNormal"])),
    "btn_o.bmp": (60, 20, solid(COLOURS["ButtonOver"])),
    "btn_d.bmp": (60, 20, solid(COLOURS["ButtonDown"])),
    "btn_ds.bmp": (60, 20, solid(COLOURS["ButtonDisabled"])),
    "btn_m.bmp": (60, 20, lambda x, y: WHITE if x < 6 else BLACK),
    # Whole-keyboard pictures for the keys; the mask is white at the picture's top-left corner and
    # over the left half of the second key, so that each key's shape shows where it was cut from.
    "kb_n.bmp": (200, 60, solid(COLOURS["KeyNormal"])),
    "kb_o.bmp": (200, 60, solid(COLOURS["KeyOver"])),
    "kb_d.bmp": (200, 60, solid(COLOURS["KeyDown"])),
    "kb_ds.bmp": (200, 60, solid(0x404040)),
    "kb_m.bmp": (200, 60, inside([(40, 10, 80, 40), (125, 10, 140, 40), (150, 10, 180, 40)])),
    # The benchmark's whole keyboard.
    "kbfull_n.bmp": (900, 260, solid(COLOURS["KeyNormal"])),
    "kbfull_o.bmp": (900, 260, solid(COLOURS["KeyOver"])),
    "kbfull_d.bmp": (900, 260, solid(COLOURS["KeyDown"])),
    "kbfull_ds.bmp": (900, 260, solid(0x404040)),
    # The assignment display: faces of its window's size, an area picture 20 pixels smaller on
    # each axis, the key close-up pictures, and the assignment icons.
    "bw_n.bmp": (200, 120, solid(COLOURS["DisplayNormal"])),
    "bw_o.bmp": (200, 120, solid(COLOURS["DisplayOver"])),
    "bw_d.bmp": (200, 120, solid(COLOURS["DisplayDown"])),
    "bw_area.bmp": (180, 100, solid(0x101010)),
    "close_n.bmp": (100, 100, solid(COLOURS["CloseUpNormal"])),
    "close_d.bmp": (100, 100, solid(COLOURS["CloseUpDown"])),
    "icon_asskey_single_key.bmp": (16, 16, solid(0x0080FF)),
    "icon_asskey_macro.bmp": (16, 16, solid(0x00FF80)),
    "icon_asskey_profile.bmp": (16, 16, solid(COLOURS["IconProfile"])),
    "icon_asskey_app.bmp": (16, 16, solid(0x8000FF)),
    "icon_asskey_default.bmp": (16, 16, solid(0xFF0080)),
    # A picture item.
    "picture.bmp": (50, 40, solid(COLOURS["Picture"])),
    # Profile button states: page-sized, the button at x 20..80 of the slider page.
    "prof_n.bmp": (240, 180, beyond(20, COLOURS["ProfileNormal"])),
    "prof_o.bmp": (240, 180, beyond(20, COLOURS["ProfileOver"])),
    "prof_d.bmp": (240, 180, beyond(20, COLOURS["ProfilePressed"])),
    "prof_ds.bmp": (240, 180, beyond(20, COLOURS["ProfileDisabled"])),
    # Slider tracks and thumbs; a thumb's corner colour is cut out of its window's shape.
    "track.bmp": (200, 30, solid(COLOURS["Track"])),
    "apm_track.bmp": (200, 20, solid(COLOURS["ApmTrack"])),
    "thumb_n.bmp": (10, 20, lambda x, y: 0xFF00FF if x == 0 and y == 0 else COLOURS["Thumb"]),
    "thumb_o.bmp": (10, 20, solid(COLOURS["ThumbOver"])),
    "vslider.bmp": (20, 20, solid(COLOURS["Thumb"])),
    "marker_bg.bmp": (240, 180, solid(COLOURS["MarkerTrack"])),
    "marker_fill.bmp": (240, 180, solid(COLOURS["MarkerFill"])),
    # DPI stage pictures; the resource cache's stageSelected.bmp marks a selected stage's values.
    "dpi_frame.bmp": (80, 60, solid(COLOURS["DpiFrame"])),
    "dpi_frame_sel.bmp": (80, 60, solid(COLOURS["DpiFrameSelected"])),
    "dpi_win.bmp": (60, 20, solid(COLOURS["DpiWindow"])),
    "stageSelected.bmp": (60, 20, solid(COLOURS["StageSelected"])),
    # Scroll bar parts, 12 pixels wide.
    "vs_top.bmp": (12, 4, solid(0x111111)),
    "vs_bot.bmp": (12, 4, solid(0x222222)),
    "vs_aup.bmp": (12, 10, solid(0x333333)),
    "vs_adn.bmp": (12, 10, solid(0x444444)),
    "vs_spn.bmp": (12, 3, solid(COLOURS["ScrollTrack"])),
    "vs_tmb.bmp": (12, 16, solid(COLOURS["ScrollThumb"])),
    # List check boxes, 12 x 12; the mask lets the background through a 2-pixel ring.
    "chk_off.bmp": (12, 12, solid(COLOURS["CheckOff"])),
    "chk_on.bmp": (12, 12, solid(COLOURS["CheckOn"])),
    "chk_mask.bmp": (12, 12, lambda x, y: BLACK if 2 <= x < 10 and 2 <= y < 10 else WHITE),
    # Macro event icons, 20 x 18.
    "md_keydn.bmp": (20, 18, solid(COLOURS["EventKeyDown"])),
    "md_keyup.bmp": (20, 18, solid(COLOURS["EventKeyUp"])),
    "md_clk.bmp": (20, 18, solid(COLOURS["EventDelay"])),
    "md_clkh.bmp": (20, 18, solid(COLOURS["EventDelaySelected"])),
    "md_mse.bmp": (20, 18, solid(COLOURS["EventMouse"])),
    "md_mseh.bmp": (20, 18, solid(COLOURS["EventMouseSelected"])),
}


def key_rows(table):
    with open(table, newline="") as source:
        return list(csv.DictReader(line for line in source if not line.startswith("#")))


def key_mask(table):
    """The benchmark keyboard's mask: black on every key, white between them, as a key page's is."""
    width, height = 900, 260
    black = [bytearray(width) for _ in range(height)]
    for row in key_rows(table):
        x, y, w, h = (int(row[k]) for k in ("x", "y", "w", "h"))
        for line in black[y:y + h]:
            line[x:x + w] = b"\1" * len(line[x:x + w])
    return bmp(width, height, lambda x, y: BLACK if black[y][x] else WHITE)


def benchmark_page(table):
    """A key page of the whole keyboard plus 40 other widgets, loaded by the benchmark."""
    lines = ['<?xml version="1.0" encoding="utf-8"?>', "<KEYBOARD>",
             '  <KEYBOARDDEF name="KBDDEF_WINDOWS" file="KeysUS.kdf" kbddefaults="KeysUS.kdd"/>',
             '  <FONTLIST><FONT name="FONT_ARIAL14B" typeface="Arial" pitch="14" boldlevel="700"/></FONTLIST>',
             "  <BITMAPLIST>",
             '    <BITMAPITEM name="BITMAP_LUMEON"><RECT left="0" top="0" right="900" bottom="260"/>'
             "<SBMN>kb_n.bmp</SBMN></BITMAPITEM>"]
    names = ["BITMAP_TIRAVIEWPLAN", "BITMAP_TIRAVIEWSIDE", "BITMAP_BUTTONNUMSTRIP", "BITMAP_BUTTONNUMSTRIP12",
             "BITMAP_VERTICALBARVIEWS", "BITMAP_HORIZONTALBARLONG", "BITMAP_VERTICALBARLONG",
             "BITMAP_BACKGROUND_RECT", "BITMAP_PROFILE_RECT", "BITMAP_ASSNBTNNUM"]
    for i, name in enumerate(names):
        lines.append(f'    <BITMAPITEM name="{name}"><RECT left="{i * 50}" top="300" right="50" bottom="40"/>'
                     "<SBMN>picture.bmp</SBMN></BITMAPITEM>")
    lines.append("  </BITMAPLIST>")
    lines.append("  <BUTTONLIST>")
    buttons = ["BUTTON_SINGLE", "BUTTON_MACRO", "BUTTON_BASIC", "BUTTON_ADDITIONAL", "BUTTON_MEDIA", "BUTTON_DELAY",
               "BUTTON_PLAY", "BUTTON_STOP", "BUTTON_PREVIOUS", "BUTTON_NEXT", "BUTTON_PAUSE", "BUTTON_MUTE",
               "BUTTON_CLICK", "BUTTON_MENU", "BUTTON_SELECT"]
    for i, name in enumerate(buttons):
        lines.append(f'    <BUTTON name="{name}" caption="$Apply" fontid="FONT_ARIAL14B">'
                     f'<RECT left="{i * 60}" top="360" right="60" bottom="20"/><SBMN>btn_n.bmp</SBMN>'
                     "<SBMO>btn_o.bmp</SBMO><SBMD>btn_d.bmp</SBMD><SBMDS>btn_ds.bmp</SBMDS></BUTTON>")
    lines.append("  </BUTTONLIST>")
    lines.append("  <TEXTLIST>")
    texts = ["TEXT_PROFILEINFO", "TEXT_PROFILENAME", "TEXT_ASSIGNBUTTONS", "TEXT_CURRENTDPI", "TEXT_DPI1",
             "TEXT_DPI2", "TEXT_DPIVALUE1", "TEXT_DPIVALUE2", "TEXT_HEADING_X", "TEXT_HEADING_Y", "TEXT_ENABLEXY",
             "TEXT_LOGO", "TEXT_FIRMWAREVER", "TEXT_DRIVERVER"]
    for i, name in enumerate(texts):
        lines.append(f'    <TEXTITEM name="{name}" textkey="Text {i}" fontid="FONT_ARIAL14B" fontclr="WHITE">'
                     f'<RECT left="{i * 60}" top="400" right="60" bottom="20"/></TEXTITEM>')
    lines.append("  </TEXTLIST>")
    lines.append('  <KBDKEYLIST windowid="BITMAP_LUMEON">')
    lines.append("    <BUTTONBITMAPS><SBMN>kbfull_n.bmp</SBMN><SBMO>kbfull_o.bmp</SBMO><SBMD>kbfull_d.bmp</SBMD>"
                 "<SBMDS>kbfull_ds.bmp</SBMDS><SBMM>kbfull_m.bmp</SBMM></BUTTONBITMAPS>")
    for row in key_rows(table):
        lines.append(f'    <KBDKEY name="{row["item"]}" kbddefid="{row["name"]}" fontid="FONT_ARIAL14B">'
                         f'<RECT left="{row["x"]}" top="{row["y"]}" right="{row["w"]}" bottom="{row["h"]}"/>'
                         "</KBDKEY>")
    lines += ["  </KBDKEYLIST>", "</KEYBOARD>", ""]
    return "\n".join(lines)


def header():
    lines = ["// Generated by make_test_skin.py: the colours of the widget tests' pictures.", "#pragma once",
             "", "#include <windows.h>", ""]
    for name, rgb in COLOURS.items():
        lines.append(f"constexpr COLORREF k{name}Colour = RGB(0x{rgb >> 16:02X}, 0x{(rgb >> 8) & 0xFF:02X}, "
                     f"0x{rgb & 0xFF:02X});")
    name, width, height, ms, _ = CLIP
    lines += ["", f'constexpr const wchar_t* kClipName = L"{name}";', f"constexpr int kClipWidth = {width};",
              f"constexpr int kClipHeight = {height};", f"constexpr int kClipFrameMs = {ms};"]
    return "\n".join(lines) + "\n"


def write_if_changed(path, data):
    path = Path(path)
    if isinstance(data, str):
        data = data.encode()
    if not path.exists() or path.read_bytes() != data:
        path.write_bytes(data)


def main():
    pages = Path(sys.argv[1])
    out = Path(sys.argv[2])
    table = Path(sys.argv[3])
    key_files = Path(sys.argv[4])
    (out / "skins").mkdir(parents=True, exist_ok=True)
    (out / "xml").mkdir(parents=True, exist_ok=True)
    for sub in ("lang", "bin", "fonts"):
        (out / sub).mkdir(exist_ok=True)
    for name, (width, height, pixel) in PICTURES.items():
        write_if_changed(out / "skins" / name, bmp(width, height, pixel))
    name, width, height, ms, frames = CLIP
    write_if_changed(out / "skins" / name, make_avi_clip.clip(width, height, ms, [COLOURS[f] for f in frames]))
    for page in sorted(pages.glob("*.xml")):
        shutil.copyfile(page, out / "xml" / page.name)
    write_if_changed(out / "xml" / "BenchKeys.xml", benchmark_page(table))
    write_if_changed(out / "skins" / "kbfull_m.bmp", key_mask(table))
    for name in ("KeysUS.kdf", "KeysUS.kdd"):
        shutil.copyfile(key_files / name, out / "bin" / name)
    write_if_changed(sys.argv[5], header())


if __name__ == "__main__":
    main()
