"""The skin's pictures: SVG sources under data/skin/svg, filled in with the palette and with the
sizes the pages ask for, rendered at build time into the BMP files the pages name.

Faces are 24-bit BMPs whose transparent parts take the see-through key colour; masks are 24-bit
BMPs, black where the window is and white where it is cut away. Shapes that border the key colour
are drawn with crisp edges in their sources, so no blend of the key colour is left at an edge."""
import concurrent.futures
import os
import re
import string
import subprocess
import sys
from pathlib import Path

HEX = re.compile(r"#[0-9A-Fa-f]{6}$")


class Palette:
    """data/skin/palette.txt: role -> (#RRGGBB, the toolkit's colour name or None)."""

    def __init__(self, path):
        self.colours = {}
        for number, line in enumerate(Path(path).read_text(encoding="utf-8").splitlines(), start=1):
            if not line.strip() or line.lstrip().startswith("#"):
                continue
            role, sep, value = line.partition("=")
            fields = value.split()
            if not sep or not role.strip() or not 1 <= len(fields) <= 2 or not HEX.match(fields[0]):
                sys.exit(f"{path}:{number}: expected 'role = #RRGGBB [NAME]'")
            self.colours[role.strip()] = (fields[0].upper(), fields[1] if len(fields) == 2 else None)

    def hex(self, role):
        return self.colours[role][0]

    def name(self, role):
        """The colour name a page gives for the role; only roles the widgets paint have one."""
        name = self.colours[role][1]
        if name is None:
            raise KeyError(f"palette role {role!r} has no colour name for the pages")
        return name

    def values(self):
        return {role: colour for role, (colour, _) in self.colours.items()}


class Pictures:
    """Collects the pictures the pages name, by file name, and renders them."""

    def __init__(self, svg_dir, palette):
        self.svg_dir = Path(svg_dir)
        self.palette = palette
        self.jobs = {}

    def fill(self, template, **values):
        text = (self.svg_dir / f"{template}.svg").read_text(encoding="utf-8")
        return string.Template(text).substitute({**self.palette.values(), **values})

    def icon(self, name, ink, x, y, size=24):
        """An icon of data/skin/svg/icons, drawn in ink with its 24-unit box at (x, y)."""
        body = self.fill(f"icons/{name}", ink=self.palette.hex(ink))
        return (f'<svg x="{x}" y="{y}" width="{size}" height="{size}" viewBox="0 0 24 24" '
                f'overflow="visible">{body}</svg>')

    def add(self, name, svg, mask=False):
        """Registers the picture file name drawn by svg; returns the name for the page."""
        job = (svg, mask)
        if self.jobs.setdefault(name, job) != job:
            sys.exit(f"two different pictures are named {name}")
        return name

    def render(self, out_dir, work_dir, jobs):
        out_dir, work_dir = Path(out_dir), Path(work_dir)
        out_dir.mkdir(parents=True, exist_ok=True)
        work_dir.mkdir(parents=True, exist_ok=True)

        def changed(name):
            # A picture whose source is unchanged is not rendered again.
            source = work_dir / f"{Path(name).stem}.svg"
            svg = self.jobs[name][0]
            return not ((out_dir / name).exists() and source.exists() and source.read_text(encoding="utf-8") == svg)

        def draw(name):
            source = work_dir / f"{Path(name).stem}.svg"
            source.write_text(self.jobs[name][0], encoding="utf-8")
            run(["rsvg-convert", "-f", "png", "-o", str(source.with_suffix(".png")), str(source)])

        todo = [name for name in sorted(self.jobs) if changed(name)]
        with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
            for future in [pool.submit(draw, name) for name in todo]:
                future.result()
        # One converter run per kind: faces get the key colour behind their transparent parts, masks
        # become pure black and white.
        for mask, options in ((False, ["-background", self.palette.hex("colour_key"), "-alpha", "remove", "-alpha", "off"]),
                              (True, ["-alpha", "off", "-colorspace", "Gray", "-threshold", "50%"])):
            names = [name for name in todo if self.jobs[name][1] == mask]
            if names:
                run(["mogrify", "-path", str(work_dir)] + options + ["-type", "TrueColor", "-format", "BMP3"]
                    + [str(work_dir / f"{Path(name).stem}.png") for name in names])
            for name in names:
                (work_dir / f"{Path(name).stem}.BMP3").replace(out_dir / name)
        # Pictures no page names any longer leave the program folder.
        for stale in out_dir.glob("*.bmp"):
            if stale.name not in self.jobs:
                stale.unlink()


    def icon_file(self, target, work_dir, sizes):
        """The programs' icon (data/skin/svg/app_icon.svg) at each size, in one .ico file."""
        work_dir = Path(work_dir)
        work_dir.mkdir(parents=True, exist_ok=True)
        pngs = []
        for size in sizes:
            source = work_dir / f"app_icon_{size}.svg"
            source.write_text(self.fill("app_icon", size=size), encoding="utf-8")
            pngs.append(str(source.with_suffix(".png")))
            run(["rsvg-convert", "-f", "png", "-o", pngs[-1], str(source)])
        Path(target).parent.mkdir(parents=True, exist_ok=True)
        run(["convert"] + pngs + [f"ICO:{target}"])


def run(command):
    result = subprocess.run(command, capture_output=True, text=True)
    if result.returncode != 0:
        sys.exit(f"{' '.join(command)} failed: {result.stderr.strip()}")


def default_jobs():
    return max(1, min(4, os.cpu_count() or 1))
