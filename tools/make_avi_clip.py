"""Writes a small silent AVI clip that the system's animation control plays: one video stream of
8-bit palette frames compressed with RLE8, each frame whole (a key frame) and of one solid colour.

    make_avi_clip.py OUT.avi WIDTH HEIGHT MS_PER_FRAME COLOUR [COLOUR ...]

Every COLOUR (RRGGBB) makes one frame filled with it, in order. The animation control plays only
uncompressed or RLE8 clips without sound; under Wine 8 both play, and RLE8 keeps the file small."""
import struct
import sys


def chunk(fourcc, data):
    """A RIFF chunk, padded to an even size."""
    return fourcc + struct.pack("<I", len(data)) + data + (b"\0" if len(data) % 2 else b"")


def riff_list(kind, fourcc, data):
    return kind + struct.pack("<I", len(data) + 4) + fourcc + data


def rle8_frame(width, height, index):
    """Each row as runs of at most 255 pixels, an end of line after each row, an end of bitmap."""
    data = bytearray()
    for _ in range(height):
        left = width
        while left:
            run = min(left, 255)
            data += bytes([run, index])
            left -= run
        data += b"\0\0"
    data[-2:] = b"\0\1"
    return bytes(data)


def clip(width, height, ms_per_frame, colours):
    palette = b"".join(struct.pack("<BBBB", c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF, 0) for c in colours)
    palette += b"\0\0\0\0" * (256 - len(colours))
    frames = [rle8_frame(width, height, i) for i in range(len(colours))]
    largest = max(len(f) for f in frames)
    bi_rle8 = 1
    avih = struct.pack("<IIIIIIIIII4I", ms_per_frame * 1000, largest * 1000 // max(ms_per_frame, 1), 0, 0x10,
                       len(frames), 0, 1, largest, width, height, 0, 0, 0, 0)
    strh = struct.pack("<4s4sIHHIIIIIIIIhhhh", b"vids", b"RLE ", 0, 0, 0, 0, ms_per_frame * 1000, 1000000, 0,
                       len(frames), largest, 0xFFFFFFFF, 0, 0, 0, width, height)
    strf = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 8, bi_rle8, largest, 0, 0,
                       256, 0) + palette
    hdrl = riff_list(b"LIST", b"hdrl", chunk(b"avih", avih) + riff_list(b"LIST", b"strl",
                                                                        chunk(b"strh", strh) + chunk(b"strf", strf)))
    movi_data = b""
    index = b""
    offset = 4
    for frame in frames:
        index += struct.pack("<4sIII", b"00db", 0x10, offset, len(frame))
        piece = chunk(b"00db", frame)
        movi_data += piece
        offset += len(piece)
    movi = riff_list(b"LIST", b"movi", movi_data)
    return riff_list(b"RIFF", b"AVI ", hdrl + movi + chunk(b"idx1", index))


def main():
    args = sys.argv[1:]
    if len(args) < 5:
        sys.exit(__doc__)
    out, width, height, ms = args[0], int(args[1]), int(args[2]), int(args[3])
    colours = [int(c, 16) for c in args[4:]]
    if not (0 < width <= 1024 and 0 < height <= 1024 and 0 < ms and 0 < len(colours) <= 256):
        sys.exit("make_avi_clip.py: size 1..1024, a frame time above 0 and 1 to 256 colours")
    data = clip(width, height, ms, colours)
    try:
        with open(out, "rb") as existing:
            if existing.read() == data:
                return
    except OSError:
        pass
    with open(out, "wb") as target:
        target.write(data)


if __name__ == "__main__":
    main()
