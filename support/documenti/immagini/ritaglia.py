#!/usr/bin/python3
"""Trims from a PNG picture the rows and columns at its edges that hold only
the colour of its top-left pixel (the empty desktop around a window), and
leaves a margin of a few pixels; with --bordo, draws instead a thin grey
frame round the picture, so that a white window does not melt into the
page. Reads and writes 8-bit RGB and RGBA PNG files with the standard
library only.

Usage: ritaglia.py [--bordo] PICTURE.png [...]
"""
import struct
import sys
import zlib

MARGINE = 6


def leggi(percorso):
    dati = open(percorso, "rb").read()
    if dati[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("%s: non è un PNG" % percorso)
    pos, idat = 8, b""
    while pos < len(dati):
        (lung,) = struct.unpack(">I", dati[pos:pos + 4])
        tipo, corpo = dati[pos + 4:pos + 8], dati[pos + 8:pos + 8 + lung]
        pos += 12 + lung
        if tipo == b"IHDR":
            w, h, prof, colore, _, _, interl = struct.unpack(">IIBBBBB", corpo)
        elif tipo == b"IDAT":
            idat += corpo
    if prof != 8 or colore not in (2, 6) or interl:
        raise ValueError("%s: formato non gestito" % percorso)
    bpp = 3 if colore == 2 else 4
    grezzi, passo = zlib.decompress(idat), w * bpp
    righe, prima, i = [], bytearray(passo), 0
    for _ in range(h):
        filtro, riga = grezzi[i], bytearray(grezzi[i + 1:i + 1 + passo])
        i += 1 + passo
        for x in range(passo):
            a = riga[x - bpp] if x >= bpp else 0
            b = prima[x]
            c = prima[x - bpp] if x >= bpp else 0
            if filtro == 1:
                riga[x] = (riga[x] + a) & 255
            elif filtro == 2:
                riga[x] = (riga[x] + b) & 255
            elif filtro == 3:
                riga[x] = (riga[x] + (a + b) // 2) & 255
            elif filtro == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                riga[x] = (riga[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        righe.append(bytes(riga))
        prima = riga
    return w, h, bpp, colore, righe


def scrivi(percorso, w, h, bpp, colore, righe):
    def pezzo(tipo, corpo):
        return struct.pack(">I", len(corpo)) + tipo + corpo + struct.pack(">I", zlib.crc32(tipo + corpo) & 0xFFFFFFFF)
    grezzi = b"".join(b"\x00" + r for r in righe)
    png = b"\x89PNG\r\n\x1a\n" + pezzo(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, colore, 0, 0, 0))
    png += pezzo(b"IDAT", zlib.compress(grezzi, 9)) + pezzo(b"IEND", b"")
    open(percorso, "wb").write(png)


def ritaglia(percorso):
    w, h, bpp, colore, righe = leggi(percorso)
    # The desktop shows in the bottom right corner: a window sits at the top left.
    fondo = righe[-1][-bpp:]
    vuota_riga = [r == fondo * w for r in righe]
    alto = next((y for y in range(h) if not vuota_riga[y]), 0)
    basso = next((y for y in range(h - 1, -1, -1) if not vuota_riga[y]), h - 1)

    def colonna_vuota(x):
        return all(righe[y][x * bpp:(x + 1) * bpp] == fondo for y in range(alto, basso + 1))

    sinistra = next((x for x in range(w) if not colonna_vuota(x)), 0)
    destra = next((x for x in range(w - 1, -1, -1) if not colonna_vuota(x)), w - 1)
    alto, basso = max(0, alto - MARGINE), min(h - 1, basso + MARGINE)
    sinistra, destra = max(0, sinistra - MARGINE), min(w - 1, destra + MARGINE)
    nuove = [r[sinistra * bpp:(destra + 1) * bpp] for r in righe[alto:basso + 1]]
    scrivi(percorso, destra - sinistra + 1, basso - alto + 1, bpp, colore, nuove)


def bordo(percorso):
    w, h, bpp, colore, righe = leggi(percorso)
    grigio = bytes((150, 150, 150, 255)[:bpp])
    nuove = [grigio * w]
    for r in righe[1:-1]:
        nuove.append(grigio + r[bpp:-bpp] + grigio)
    nuove.append(grigio * w)
    scrivi(percorso, w, h, bpp, colore, nuove)


if __name__ == "__main__":
    argomenti = sys.argv[1:]
    azione = ritaglia
    if argomenti and argomenti[0] == "--bordo":
        azione = bordo
        argomenti = argomenti[1:]
    for p in argomenti:
        azione(p)
