"""The interface's pictures: one family of rounded panels, chunky buttons and icons, drawn as vectors.

Each drawing under svg/ is rendered to a sprite under content/Resources/UI/. A sprite that stretches keeps
its corners whole through the border of its .sprite.json (left, bottom, right, top, in its own pixels).
"""

import subprocess
from functools import partial
from pathlib import Path

from kit import RESOURCES, write_json

DRAWINGS = Path(__file__).resolve().parent / "svg"

# name: (where it goes under UI/, scale of the drawing, border in the drawing's pixels)
SPRITES = {
    "panel": ("Common/panel", 1, (48, 48, 48, 48)),
    "panel_dark": ("Common/panel_dark", 1, (44, 44, 44, 44)),
    "button_green": ("Common/button_green", 1, (60, 64, 60, 58)),
    "button_orange": ("Common/button_orange", 1, (60, 64, 60, 58)),
    "button_blue": ("Common/button_blue", 1, (60, 64, 60, 58)),
    "button_red": ("Common/button_red", 1, (60, 64, 60, 58)),
    "check_box": ("Common/check_box", 1, None),
    "check_mark": ("Common/check_mark", 1, None),
    "bar_frame": ("Common/bar_frame", 1, (30, 30, 30, 30)),
    "bar_fill": ("Common/bar_fill", 1, (22, 20, 22, 20)),
    "bar_shine": ("Common/bar_shine", 1, None),
    "heart": ("Icons/heart", 1, None),
    "medal_copper": ("Icons/medal_copper", 1, None),
    "medal_silver": ("Icons/medal_silver", 1, None),
    "medal_gold": ("Icons/medal_gold", 1, None),
    "medal_empty": ("Icons/medal_empty", 1, None),
    "arrows": ("Icons/arrows", 1, None),
    "wind": ("Icons/wind", 1, None),
    "wind_arrow": ("Icons/wind_arrow", 1, None),
    "magnifier_frame": ("Icons/magnifier_frame", 1, None),
    "pause": ("Icons/pause", 1, None),
    "close": ("Icons/close", 1, None),
    "home": ("Icons/home", 1, None),
    "target": ("Icons/target", 1, None),
    "gear": ("Icons/gear", 1, None),
    "music_on": ("Icons/music_on", 1, None),
    "music_off": ("Icons/music_off", 1, None),
    "sound_on": ("Icons/sound_on", 1, None),
    "sound_off": ("Icons/sound_off", 1, None),
    "close": ("Icons/close", 1, None),
    "gift": ("Icons/gift", 1, None),
    "lock": ("Icons/lock", 1, None),
    "arrow_dim": ("Icons/arrow_dim", 1, None),
    "arrow_lit": ("Icons/arrow_lit", 1, None),
    "splash_background": ("Splash/background", 1, None),
    "logo": ("Splash/logo", 1, None),
    "lobby_background": ("Lobby/background", 2, None),
    "level_badge": ("Lobby/level_badge", 1, None),
    "badge_locked": ("Map/badge_locked", 1, None),
    "ring": ("Map/ring", 1, None),
    "map_desert": ("Map/desert", 0.5, None),
    "map_harbour": ("Map/harbour", 0.5, None),
    "map_factory": ("Map/factory", 0.5, None),
    "star": ("Results/star", 1, None),
    "star_empty": ("Results/star_empty", 1, None),
    "burst": ("Results/burst", 1, None),
    "heart_broken": ("Icons/heart_broken", 1, None),
    "heart_half_left": ("Results/heart_half_left", 1, None),
    "heart_half_right": ("Results/heart_half_right", 1, None),
    "countdown_ring": ("Results/countdown_ring", 1, None),
    "countdown_back": ("Results/countdown_back", 1, None),
    "countdown_face": ("Results/countdown_face", 1, None),
    "video": ("Icons/video", 1, None),
    "coin": ("Icons/coin", 1, None),
    "shop_get": ("Shop/get", 1, None),
    "shop_equip": ("Shop/equip", 1, None),
    "shop_equipped": ("Shop/equipped", 1, None),
    "chevron": ("Shop/chevron", 1, None),
    "stage_glow": ("Shop/stage_glow", 1, None),
    "gift_open": ("Results/gift_open", 1, None),
    "code_slot": ("Results/code_slot", 1, None),
    "code_piece": ("Results/code_piece", 1, None),
    "code_win_1": ("Results/code_win_1", 1, None),
    "code_win_2": ("Results/code_win_2", 1, None),
    "code_win_3": ("Results/code_win_3", 1, None),
    "code_win_4": ("Results/code_win_4", 1, None),
}


# The pictures of the bows that a gift box gives, one outline in each bow's colours: limb kind, limb,
# limb outline, riser, and the trim (rings, cams or gems) that marks the bow.
BOW_PICTURES = {
    200: ("long", "#e8d3a0", "#6b3b08", "#a9442a", None),
    300: ("flat", "#e9c98a", "#5b3a22", "#5b3a22", "#d9cfb8"),
    400: ("horse", "#1d1d22", "#0b0b0e", "#b3201b", "#b3201b"),
    500: ("recurve", "#1b1c20", "#0b0b0e", "#2f6fd6", "#c9c2b4"),
    600: ("compound", "#5d6b3a", "#2c331b", "#3b4328", "#8a7a55"),
    700: ("compound", "#18191c", "#0b0b0e", "#b3201b", "#b3201b"),
    800: ("recurve", "#a9b4bf", "#3c4650", "#6f7b86", "#c9a34a"),
    900: ("recurve", "#2a2d36", "#0e0f14", "#2a2d36", "#6fe4ff"),
    1000: ("recurve", "#f4f1ea", "#8a6a1c", "#e0b040", "#4ad0ff"),
}

# Each kind's upper limb from the riser's top (60, 74) to its tip; the lower limb mirrors it about y = 96.
LIMBS = {
    "long": ("M60 74 Q52 40 78 10", 11, (78, 10)),
    "flat": ("M60 74 Q46 34 80 12", 15, (80, 12)),
    "horse": ("M60 74 Q40 36 70 22 Q84 16 90 8", 11, (90, 8)),
    "recurve": ("M60 74 Q44 40 70 22 Q80 14 92 16", 10, (92, 16)),
    "compound": ("M60 74 Q56 50 76 34", 13, (80, 32)),
}


def bow_drawing(bow):
    kind, limb, outline, riser, trim = BOW_PICTURES[bow]
    path, width, (tip_x, tip_y) = LIMBS[kind]
    mirrored = 'transform="matrix(1 0 0 -1 0 192)"'
    limbs = "".join(
        f'<g {where}><path d="{path}" fill="none" stroke="{outline}" stroke-width="{width + 6}" stroke-linecap="round"/>'
        f'<path d="{path}" fill="none" stroke="{limb}" stroke-width="{width}" stroke-linecap="round"/></g>'
        for where in ("", mirrored))
    string = f'<path d="M{tip_x} {tip_y} L{tip_x} {192 - tip_y}" stroke="#f6f2e8" stroke-width="3"/>'
    if kind == "compound":
        # Two strands run between the cams.
        string += f'<path d="M{tip_x + 6} {tip_y + 6} L{tip_x + 6} {186 - tip_y}" stroke="#f6f2e8" stroke-width="2"/>'
    grip = (f'<rect x="50" y="70" width="22" height="52" rx="8" fill="{riser}" stroke="{outline}" stroke-width="5"/>'
            f'<rect x="52" y="88" width="18" height="16" rx="4" fill="{outline}" fill-opacity="0.55"/>')
    extras = ""
    if kind == "compound":
        extras = "".join(f'<circle cx="{tip_x}" cy="{y}" r="11" fill="{trim}" stroke="{outline}" stroke-width="4"/>'
                         f'<circle cx="{tip_x}" cy="{y}" r="3" fill="{outline}"/>' for y in (tip_y, 192 - tip_y))
    elif trim and bow >= 800:
        gems = [(tip_x, tip_y), (tip_x, 192 - tip_y), (61, 96)]
        extras = "".join(f'<circle cx="{x}" cy="{y}" r="6" fill="{trim}" stroke="{outline}" stroke-width="3"/>'
                         for x, y in gems)
    elif trim:
        extras = "".join(f'<rect x="50" y="{y}" width="22" height="6" fill="{trim}"/>' for y in (78, 108))
    if kind == "recurve" and bow == 500:
        extras += f'<path d="M54 100 L20 112" stroke="{outline}" stroke-width="7" stroke-linecap="round"/>'
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="192" height="192" viewBox="0 0 192 192">'
            f'<g transform="translate(28 0)">{limbs}{string}{grip}{extras}</g></svg>')


def squeeze(target):
    # Squeezed losslessly, so that the repository stays small.
    subprocess.run(["convert", str(target), "-strip", "-define", "png:compression-level=9", str(target)], check=True)


def render_bow(bow):
    target = RESOURCES / "UI" / "Results" / f"bow_{bow}.png"
    target.parent.mkdir(parents=True, exist_ok=True)
    subprocess.run(["rsvg-convert", "--output", str(target)], input=bow_drawing(bow).encode(), check=True)
    squeeze(target)


def render(name):
    where, scale, border = SPRITES[name]
    target = RESOURCES / "UI" / f"{where}.png"
    target.parent.mkdir(parents=True, exist_ok=True)
    subprocess.run(["rsvg-convert", "--zoom", str(scale), "--output", str(target), str(DRAWINGS / f"{name}.svg")],
                   check=True)
    squeeze(target)
    if border:
        write_json(f"UI/{where}.sprite.json", {"border": [value * scale for value in border]})


# The window's icon, at the sizes a desktop asks for; the largest is also the desktop entry's.
ICON_SIZES = (16, 32, 48, 256)


def render_icon():
    for size in ICON_SIZES:
        target = RESOURCES / "UI" / "Icon" / f"nockpoint_{size}.png"
        target.parent.mkdir(parents=True, exist_ok=True)
        subprocess.run(["rsvg-convert", "--width", str(size), "--height", str(size), "--output", str(target),
                        str(DRAWINGS / "window_icon.svg")], check=True)
        squeeze(target)


ASSETS = {name: partial(render, name) for name in SPRITES} | {
    f"bow_{bow}": partial(render_bow, bow) for bow in BOW_PICTURES} | {"window_icon": render_icon}
