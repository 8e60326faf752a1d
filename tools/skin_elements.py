"""The building blocks of the skin pages: one function per page element, each writing the element in
the page grammar with the product's look (palette colours, fonts, pictures). The pages themselves
are laid out in skin_pages.py."""
import xml.etree.ElementTree as ET

from skin_sections import read_sections

# The faces of the one family the skin ships: face -> (typeface, file, weight).
FACES = {
    "regular": ("DejaVu Sans", "DejaVuSans.ttf", 400),
    "bold": ("DejaVu Sans", "DejaVuSans-Bold.ttf", 700),
    "condensed": ("DejaVu Sans Condensed", "DejaVuSansCondensed.ttf", 400),
}
# Font items: name -> (size in pixels of the em, face). Pages give a FONT's size as its cell height
# (the em plus the face's internal leading), so the shipped face is measured as designed.
FONTS = {
    # Key legends: narrow enough for the short names of printed keyboards on a 30-pixel cap, large
    # enough that the dots of an umlaut stay apart, and two lines fit a cap's height.
    "FONT_ARIAL10": (11.2, "condensed"),
    "FONT_ARIAL12": (12, "regular"),  # body text
    "FONT_ARIAL14": (14, "regular"),  # lists and fields
    "FONT_ARIAL14B": (14, "bold"),  # buttons
    "FONT_ARIAL18B": (18, "bold"),  # headings
    # Caps labels and tabs: regular at 13 px, where the dots of a capital umlaut stay apart (in bold
    # they merge into a bar below 14 px).
    "FONT_ARIAL12_BUTTON": (13, "regular"),
    "FONT_ARIAL14_BUTTON": (12, "bold"),  # captions of the smaller buttons: every button caption is bold
}
FONT_FILES = [file for _, file, _ in FACES.values()]
# Cell height of an em of the family: (ascent + descent) / units per em of DejaVu Sans.
CELL_PER_EM = 2384 / 2048

# The section each element stands in, and the order of the sections: the page grammar's table.
SECTION_TABLE = read_sections()
SECTIONS = {row["element"]: section for section, rows in SECTION_TABLE for row in rows}
SECTION_ORDER = [section for section, _ in SECTION_TABLE]

ROW_HEIGHT = 18  # the toolkit's list rows
MENU_PADDING = 4  # the toolkit's air between a list panel's frame and its rows
SCROLL_WIDTH = 10


def rect(element, x, y, w, h):
    ET.SubElement(element, "RECT", left=str(x), top=str(y), right=str(w), bottom=str(h))


def child(element, tag, text):
    node = ET.SubElement(element, tag)
    node.text = text
    return node


def font_element(name):
    em, face = FONTS[name]
    typeface, file, weight = FACES[face]
    element = ET.Element("FONT", name=name, typeface=typeface, pitch=str(round(em * CELL_PER_EM)),
                         boldlevel=str(weight))
    element.text = file
    return element


class Page:
    """One skin page: its root, its size (window pages), its header pictures and its items."""

    def __init__(self, file_name, root, size=None):
        self.file_name = file_name
        self.root = root
        self.size = size
        self.headers = []
        self.items = []
        self.key_list = None

    def add(self, element):
        self.items.append(element)
        return element

    def xml(self):
        root = ET.Element(self.root)
        for header in self.headers:
            root.append(header)
        sections = {}
        fonts = sorted({e.get("fontid") for e in self.all_elements() if e.get("fontid")})
        for name in fonts:
            sections.setdefault("FONTLIST", []).append(font_element(name))
        for element in self.items:
            sections.setdefault(SECTIONS[element.tag], []).append(element)
        for title in SECTION_ORDER:
            if title in sections:
                section = ET.SubElement(root, title)
                section.extend(sections[title])
        if self.key_list is not None:
            root.append(self.key_list)
        ET.indent(root, space="  ")
        return (b'<?xml version="1.0" encoding="utf-8"?>\n' + ET.tostring(root, encoding="utf-8") + b"\n")

    def all_elements(self):
        for element in self.items + ([self.key_list] if self.key_list is not None else []):
            yield from element.iter()


class Look:
    """The pictures and colours every element takes from the palette."""

    def __init__(self, pictures, palette):
        self.pics = pictures
        self.palette = palette

    # The toolkit has no name for these: pages give them as their values.
    EXACT_ROLES = {"accent", "text_secondary", "text_disabled", "menu", "menu_edge", "menu_hover"}

    def colour(self, role):
        if role in self.EXACT_ROLES:
            return self.palette.hex(role)
        return self.palette.name(role)

    # Pictures -------------------------------------------------------------------------------

    def _button_picture(self, name, w, h, ground, fill, stroke, top, extra="", radius=5):
        svg = self.pics.fill("button", w=w, h=h, ground=self.palette.hex(ground), face_w=w - 1, face_h=h - 1,
                             r=radius, fill=self.palette.hex(fill), stroke=self.palette.hex(stroke),
                             top=self.palette.hex(top), top_w=max(0, w - 2 * radius), extra=extra)
        return self.pics.add(name, svg)

    def button_pictures(self, look, w, h, ground, icon=None):
        """SBMN, SBMO, SBMD, SBMDS of a button look at a size, on the ground it stands on."""
        def icon_at(ink):
            if icon is None:
                return ""
            return self.pics.icon(icon, ink, (w - 24) // 2, (h - 24) // 2)

        states = {
            "action": [("raised", "hairline", "edge_light", "text"),
                       ("raised_over", "accent", "edge_light", "text"),
                       ("raised_down", "accent_pressed", "raised_down", "accent"),
                       ("raised", "hairline", "raised", "text_disabled")],
            "primary": [("accent", "accent", "accent_over", "text"),
                        ("accent_over", "accent_over", "accent_over", "text"),
                        ("accent_pressed", "accent_pressed", "accent_pressed", "text"),
                        ("raised", "hairline", "raised", "text_disabled")],
            "icon": [(ground, ground, ground, "text_secondary"),
                     ("raised_over", "hairline", "edge_light", "text"),
                     ("raised_down", "accent", "raised_down", "accent"),
                     (ground, ground, ground, "text_disabled")],
            "assign": [("raised", "hairline", "edge_light", "text"),
                       ("raised_over", "accent", "edge_light", "text"),
                       ("accent_dim", "accent", "accent_dim", "accent"),
                       ("raised", "hairline", "raised", "text_disabled")],
            "record": [("raised", "hairline", "edge_light", "error"),
                       ("raised_over", "accent", "edge_light", "error"),
                       ("raised_down", "error", "raised_down", "text"),
                       ("raised", "hairline", "raised", "text_disabled")],
            "radio": [],
            "check": [("raised", "hairline", "edge_light", None),
                      ("raised_over", "accent", "edge_light", None),
                      ("accent", "accent", "accent_over", "window"),
                      ("panel", "hairline", "panel", None)],
        }[look]
        names = []
        if look == "radio":
            return [self._radio_picture(w, h, ground, suffix, ring, dot)
                    for suffix, ring, dot in (("n", "text_secondary", None), ("o", "accent", None),
                                              ("d", "accent", "accent"), ("ds", "hairline", None))]
        for suffix, (fill, stroke, top, ink) in zip(("n", "o", "d", "ds"), states):
            extra = ""
            if look == "check" and ink is not None:
                extra = self.pics.icon("check", ink, (w - 24) // 2, (h - 24) // 2)
            elif ink is not None:
                extra = icon_at(ink)
            tag = f"_{icon}" if icon else ""
            names.append(self._button_picture(f"btn_{look}{tag}_{ground}_{w}x{h}_{suffix}.bmp", w, h, ground,
                                              fill, stroke, top, extra, radius=3 if look == "check" else 5))
        return names

    def _radio_picture(self, w, h, ground, suffix, ring, dot):
        """One of several exclusive choices: a ring, with a dot in it when chosen."""
        r = min(w, h) / 2 - 1.5
        extra = (f'<circle cx="{w / 2}" cy="{h / 2}" r="{r}" fill="{self.palette.hex("raised")}" '
                 f'stroke="{self.palette.hex(ring)}" stroke-width="1.5"/>')
        if dot:
            extra += f'<circle cx="{w / 2}" cy="{h / 2}" r="{r - 4}" fill="{self.palette.hex(dot)}"/>'
        return self.plain(f"btn_radio_{ground}_{w}x{h}_{suffix}.bmp", w, h, ground, extra)

    def tab_pictures(self, w, h, ground):
        names = []
        for suffix, line, height in (("n", ground, 0), ("o", "accent_dim", 2), ("d", "accent", 3), ("ds", ground, 0)):
            svg = self.pics.fill("tab", w=w, h=h, ground=self.palette.hex(ground), line=self.palette.hex(line),
                                 line_y=h - height, line_w=w - 32, line_h=height)
            names.append(self.pics.add(f"tab_{ground}_{w}x{h}_{suffix}.bmp", svg))
        return names

    def plain(self, name, w, h, ground, extra=""):
        return self.pics.add(name, self.pics.fill("plain", w=w, h=h, ground=self.palette.hex(ground), extra=extra))

    def scroll_parts(self):
        """VSBMP_* of the lists' scroll bars: a thin hairline track with a thumb in secondary text."""
        ground = "widget_field"
        w = SCROLL_WIDTH
        hairline, thumb = self.palette.hex("hairline"), self.palette.hex("text_secondary")
        track = f'<rect x="{w // 2 - 1}" y="0" width="2" height="1" fill="{hairline}"/>'
        return {
            "VSBMP_TOP": self.plain("scroll_top.bmp", w, 2, ground),
            "VSBMP_BOT": self.plain("scroll_bottom.bmp", w, 2, ground),
            "VSBMP_AUP": self.plain("scroll_up.bmp", w, 10, ground, self.pics.icon("chevron_up", "text_secondary", -1, -2, 12)),
            "VSBMP_ADN": self.plain("scroll_down.bmp", w, 10, ground, self.pics.icon("chevron_down", "text_secondary", -1, 0, 12)),
            "VSBMP_SPN": self.plain("scroll_track.bmp", w, 1, ground, track),
            "VSBMP_TMB": self.plain("scroll_thumb.bmp", w, 40, ground,
                                    f'<rect x="2" y="1" width="{w - 4}" height="38" rx="3" fill="{thumb}"/>'),
        }

    def vscroll(self, element):
        node = ET.SubElement(element, "VSCROLL")
        for tag, name in self.scroll_parts().items():
            child(node, tag, name)

    # Elements -------------------------------------------------------------------------------

    def button(self, name, x, y, w, h, look, ground, caption=None, icon=None, tooltip=None, checkbox=False,
               font="FONT_ARIAL14B", caps=None, justify="C"):
        element = ET.Element("BUTTON", name=name, justify=justify, fontid=font)
        if caption is not None:
            element.set("caption", caption)
        if caps:
            element.set("caps", caps)
        if tooltip is not None:
            element.set("tooltip", tooltip)
        if checkbox:
            element.set("ischeckbox", "1")
        rect(element, x, y, w, h)
        pictures = (self.tab_pictures(w, h, ground) if look == "tab"
                    else self.button_pictures(look, w, h, ground, icon))
        # Captions on the accent take the darkest ground, which reads on it (white would not).
        captions = {"tab": ("text_secondary", "widget_text", "widget_text", "text_disabled"),
                    "primary": ("widget_ground", "widget_ground", "widget_ground", "text_disabled")}.get(
            look, ("widget_text", "widget_text", "widget_text", "text_disabled"))
        for tag, picture, colour in zip(("SBMN", "SBMO", "SBMD", "SBMDS"), pictures, captions):
            child(element, tag, picture).set("fontclr", self.colour(colour))
        return element

    def text(self, name, x, y, w, h, key, font="FONT_ARIAL12", colour="widget_text", justify="L", caps=None,
             multiline=False, checkbox=None):
        element = ET.Element("TEXTITEM", name=name, textkey=key, fontid=font, justify=justify,
                             fontclr=self.colour(colour), fontclrhi=self.colour("widget_text"),
                             disbfontclr=self.colour("text_disabled"))
        if caps:
            element.set("caps", caps)
        if multiline:
            element.set("multiline", "1")
        if checkbox:
            element.set("checkboxid", checkbox)
            element.set("interactive", "1")
        rect(element, x, y, w, h)
        return element

    def _field_colours(self, element, disabled=True, hover="widget_field_selected"):
        """hover: the band under the pointer in a list; accent: the border of a focused field, the
        mark of a list's selected or current row."""
        element.set("fontclr", self.colour("widget_text"))
        element.set("fontclrhi", self.colour("widget_text"))
        element.set("backclr", self.colour("widget_field"))
        element.set("backclrhi", self.colour(hover))
        element.set("bdrclr", self.colour("widget_border"))
        element.set("bdrclrhi", self.colour("accent"))
        if disabled:
            # A disabled field keeps its shape; only its text dims.
            element.set("disbbackclr", self.colour("widget_field"))
            element.set("disbbdrclr", self.colour("widget_border"))
            element.set("disbfontclr", self.colour("text_disabled"))
        element.set("bdrwidth", "1")
        element.set("fontid", "FONT_ARIAL14")

    def combo(self, name, x, y, w, h, rows=6, entries=()):
        element = ET.Element("COMBO", name=name, lgap="1")
        self._field_colours(element, hover="menu_hover")
        clist = ET.SubElement(element, "CLIST", height=str(rows * ROW_HEIGHT + 2))
        self.vscroll(clist)
        rect(ET.SubElement(element, "CBOX"), x, y, w, h)
        if entries:
            items = ET.SubElement(element, "COMBOITEMS")
            for entry in entries:
                child(items, "COMBOITEM", entry)
        return element

    def edit(self, name, x, y, w, h, limit=None, single_key=False):
        element = ET.Element("EDITCTRLSK" if single_key else "EDITCTRL", name=name)
        self._field_colours(element, disabled=not single_key)
        if not single_key:
            element.set("justify", "L")
        if limit is not None:
            element.set("max", str(limit))
        rect(element, x, y, w, h)
        return element

    def list_panel(self, name, w, entries):
        element = ET.Element("LISTPANEL", name=name)
        self._field_colours(element, disabled=False, hover="menu_hover")
        element.set("backclr", self.colour("menu"))
        element.set("bdrclr", self.colour("menu_edge"))
        rect(element, 0, 0, w, len(entries) * ROW_HEIGHT + 3 + 2 * MENU_PADDING)
        items = ET.SubElement(element, "LISTPANELITEMS")
        for entry in entries:
            node = child(items, "LISTPANELITEM", entry)
            # What cannot be undone stands apart from the entries before it.
            if entry == "$Delete" and entry != entries[0]:
                node.set("separator", "1")
        return element

    def check_cell(self, checked):
        """A list cell's check box, 16 x 16 on the list's ground; its mask lets the row show."""
        box = (f'<rect x="1.5" y="1.5" width="13" height="13" rx="3" fill="{self.palette.hex("raised" if not checked else "accent")}" '
               f'stroke="{self.palette.hex("text_secondary" if not checked else "accent")}"/>')
        mark = self.pics.icon("check", "window", 1, 1, 14) if checked else ""
        return self.plain(f"cell_check_{'on' if checked else 'off'}.bmp", 16, 16, "widget_field", box + mark)

    def check_cell_mask(self):
        svg = ('<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16"><rect width="16" height="16" fill="#FFFFFF"/>'
               '<rect x="1" y="1" width="14" height="14" rx="3" fill="#000000" shape-rendering="crispEdges"/></svg>')
        return self.pics.add("cell_check_mask.bmp", svg, mask=True)

    def list_control(self, name, x, y, w, h, columns):
        """columns: (column name, cell kind, width, heading key, exclusive)."""
        element = ET.Element("LISTCTRL", name=name)
        self._field_colours(element, disabled=False)
        ET.SubElement(element, "LISTHDR", backclr=self.colour("widget_ground"),
                      fontclr=self.colour("text_secondary"))
        rect(element, x, y, w, h)
        for column, kind, width, heading, exclusive in columns:
            node = child(element, "LISTCOLUMN", heading)
            node.set("name", column)
            node.set("type", kind)
            node.set("width", str(width))
            if kind == "CHECKBOX":
                node.set("exclusive", "1" if exclusive else "0")
                child(node, "SBMN", self.check_cell(False))
                child(node, "SBMD", self.check_cell(True))
                child(node, "SBMM", self.check_cell_mask())
        return element

    def macro_display(self, name, x, y, w, h, readonly):
        element = ET.Element("MACRODISPLAY", name=name, readonly="1" if readonly else "0")
        self._field_colours(element, disabled=False)
        element.set("fontid", "FONT_ARIAL12")
        rect(element, x, y, w, h)
        self.vscroll(element)
        icons = {"MDBMP_KEYDN": ("key_down", "widget_field"), "MDBMP_KEYUP": ("key_up", "widget_field"),
                 "MDBMP_CLK": ("delay", "widget_field"), "MDBMP_CLKH": ("delay", "widget_field_selected"),
                 "MDBMP_MSE": ("mouse", "widget_field"), "MDBMP_MSEH": ("mouse", "widget_field_selected")}
        for tag, (icon, ground) in icons.items():
            ink = "assigned" if icon.startswith("key") else "text_secondary"
            picture = self.plain(f"event_{icon}_{ground}.bmp", 28, 18, ground, self.pics.icon(icon, ink, 7, 2, 14))
            child(element, tag, picture)
        icon_width = 30
        for column, kind, width in (("LCITEM_MCREVENT_ICON", "ICON", icon_width),
                                    ("LCITEM_MCREVENT_DESCRIP", "STATIC", w - icon_width - SCROLL_WIDTH)):
            ET.SubElement(element, "LISTCOLUMN", name=column, type=kind, width=str(width), justify="L")
        return element

    def assignment_display(self, name, x, y, w, h):
        """The key-assignment display: a frame whose inside (inset by 4) the toolkit paints."""
        element = ET.Element("BITMAPWINDOW", name=name, justify="L", fontid="FONT_ARIAL12",
                             fontclr=self.colour("widget_text"))
        rect(element, x, y, w, h)
        inset = 4
        child(element, "SBMDS", self.plain(f"display_area_{w - 2 * inset}x{h - 2 * inset}.bmp",
                                           w - 2 * inset, h - 2 * inset, "display_ground"))
        for tag, stroke in (("SBMN", "hairline"), ("SBMO", "hairline"), ("SBMD", "accent")):
            svg = self.pics.fill("display", w=w, h=h, ground=self.palette.hex("window"), face_w=w - 1, face_h=h - 1,
                                 fill=self.palette.hex("display_ground"), stroke=self.palette.hex(stroke))
            child(element, tag, self.pics.add(f"display_{stroke}_{w}x{h}.bmp", svg))
        return element
