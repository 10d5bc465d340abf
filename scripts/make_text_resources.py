#!/usr/bin/env python3
"""Writes the text resources of the built-in folder (assets/Resources/): the text settings, the
DejaVu Sans font assets, the style presets, the gradient presets and the default sprite sheet
(its PNG drawn here: one flat-coloured tile per stat icon; the chip icons name art rows), and their
catalogue part
(assets/catalogue.d/text.json) with the labels "tmp_fonts" and "tmp_sprites"."""

import json
import struct
import zlib
from pathlib import Path

ASSETS = Path(__file__).resolve().parent.parent / "assets"
RES = ASSETS / "Resources"
FONTS = "Fonts & Materials"
SHEETS = "Sprite Assets"
GRADIENTS = "Color Gradient Presets"
CELL = 64
COLUMNS = 6

STATS = ["CurrentHealth", "MaxHealth", "CurrentMana", "MaxMana", "Defense", "HealAmplify", "CriticalChance",
         "CriticalDamage", "Block", "ItemDropInPoolEachTurnQuantity", "ItemInPoolCapacity",
         "NeutralItemInPoolCapacity", "Attack", "Evasion", "ItemReroll", "PerkReroll", "NormalClawSize",
         "AdditionalDamageTakenPercentage", "BlockGainOnStartTurn", "BlockRetainOnStartTurn",
         "AttackConversionRate", "UpgradeItemSuccessRate", "UpgradeItemFailedRefundCoinPercent",
         "UpgradeItemSuccessBonusCoinAmount", "NonBossCoinDropMultiplier", "BattleWinCoinInterest",
         "SkipItemRewardCoin", "ItemRewardAmount", "PerkRewardAmount"]
# Index 0 is the power icon the combat power text shows.
SPRITES = (["icon_power"] + [f"icon_{s}" for s in STATS] + [f"eco_{c}" for c in ["Coin", "CraftGem", "PerkGem"]]
           + ["icon_pierce", "icon_combat_crit-dmg"])
# The item information popup's chips: one per material and item tag, lower-cased, each drawn from
# its art row (icon_chip_<name> in assets/art_map.json) rather than from a tile of the sheet.
CHIPS = ["none", "wood", "iron", "gold", "glass", "leather_fabric", "fluffy", "organic", "support", "attack",
         "defense", "arrow", "sword", "healing", "aura", "axe", "enemy"]
CHIP_SIZE = 64

# (name, face, outline width as a fraction of the size, outline colour, underlay colour or None)
PRESETS = [
    ("NotoSans-Bold - Style_01", "#FFFFFFFF", 0.08, "#3A3A3AFF", None),    # common
    ("NotoSans-Bold - Style_02", "#FFFFFFFF", 0.08, "#1F6B2AFF", None),    # uncommon
    ("NotoSans-Bold - Style_03", "#FFFFFFFF", 0.08, "#1D4E9EFF", None),    # rare
    ("NotoSans-Bold - Style_04", "#FFFFFFFF", 0.08, "#6A2296FF", None),    # epic
    ("NotoSans-Bold - Style_05", "#FFFFFFFF", 0.08, "#A8560EFF", None),    # legendary
    ("NotoSans-Bold - Style_06", "#FFFFFFFF", 0.08, "#A11D1DFF", None),    # mythic
    ("NotoSans-Bold - Style_09", "#FFFFFFFF", 0.06, "#000000FF", "#00000080"),
    ("NotoSans-Bold - Style_14", "#FFFFFFFF", 0.05, "#2B2740FF", None),    # a tab switched off
    ("NotoSans-Bold - Style_16", "#FFFFFFFF", 0.08, "#A8560EFF", "#00000080"),  # the tab chosen
]
GRADIENT_PRESETS = [
    ("Gradient_Normal_Attack", "#FFFFFFFF", "#FFFFFFFF", "#FFC43DFF", "#FFC43DFF"),
    ("Gradient_Critical_Attack", "#FFE45CFF", "#FFE45CFF", "#FF3B1FFF", "#FF3B1FFF"),
]


def tile_colour(i):
    if i == 0:
        return (255, 200, 40)
    h = (i * 47) % 360
    # A plain hue wheel, bright enough to be seen on the dark screens.
    c, x = 200, int(200 * (1 - abs((h / 60) % 2 - 1)))
    r, g, b = [(c, x, 0), (x, c, 0), (0, c, x), (0, x, c), (x, 0, c), (c, 0, x)][int(h // 60) % 6]
    return (r + 40, g + 40, b + 40)


def write_png(path, width, height, pixel):
    rows = b"".join(b"\x00" + b"".join(bytes(pixel(x, y)) for x in range(width)) for y in range(height))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")
    path.write_bytes(png)


def write_json(relative, doc):
    path = RES / relative
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(json.dumps(doc, indent=2) + "\n")
    return "Resources/" + relative


def main():
    addresses = {}
    labels = {"tmp_fonts": [], "tmp_sprites": []}
    settings = {"type": "text_settings", "defaultFontAsset": "DejaVuSans", "defaultSpriteAsset": "Default Sprite Sheet",
                "fontAssetPath": FONTS + "/", "spriteAssetPath": SHEETS + "/", "gradientPath": GRADIENTS + "/"}
    addresses["TMP Settings"] = {"type": "text_settings", "file": write_json("TMP Settings.json", settings)}
    for name in ["DejaVuSans", "DejaVuSans-Bold"]:
        file = write_json(f"{FONTS}/{name}.asset", {"type": "font_asset", "name": name, "font": name})
        addresses[name] = {"type": "font_asset", "file": file}
        labels["tmp_fonts"].append(name)
    for name, face, width, outline, underlay in PRESETS:
        doc = {"type": "font_material", "name": name, "faceColor": face, "outlineWidth": width, "outlineColor": outline}
        if underlay:
            doc["underlayColor"] = underlay
            doc["underlayOffset"] = [0.04, -0.04]
        addresses[name] = {"type": "font_material", "file": write_json(f"{FONTS}/{name}.mat", doc)}
        labels["tmp_fonts"].append(name)
    for name, tl, tr, bl, br in GRADIENT_PRESETS:
        doc = {"type": "text_gradient", "name": name, "topLeft": tl, "topRight": tr, "bottomLeft": bl, "bottomRight": br}
        addresses[name] = {"type": "text_gradient", "file": write_json(f"{GRADIENTS}/{name}.asset", doc)}

    rows = (len(SPRITES) + COLUMNS - 1) // COLUMNS
    texture = f"{SHEETS}/Default Sprite Sheet.png"
    (RES / SHEETS).mkdir(parents=True, exist_ok=True)

    def pixel(x, y):
        i = (y // CELL) * COLUMNS + x // CELL
        u, v = x % CELL, y % CELL
        if i >= len(SPRITES) or not (4 <= u < CELL - 4 and 4 <= v < CELL - 4):
            return (0, 0, 0, 0)
        return (*tile_colour(i), 255)

    write_png(RES / texture, COLUMNS * CELL, rows * CELL, pixel)
    addresses["Default Sprite Sheet.png"] = {"type": "texture", "file": "Resources/" + texture}
    sprites = [{"name": name, "region": [(i % COLUMNS) * CELL, (i // COLUMNS) * CELL, CELL, CELL]}
               for i, name in enumerate(SPRITES)]
    sprites += [{"name": f"icon_{chip}", "texture": f"icon_chip_{chip}", "region": [0, 0, CHIP_SIZE, CHIP_SIZE]}
                for chip in CHIPS]
    sheet = {"type": "sprite_asset", "name": "Default Sprite Sheet", "texture": "Default Sprite Sheet.png",
             "sprites": sprites}
    addresses["Default Sprite Sheet"] = {"type": "sprite_asset",
                                         "file": write_json(f"{SHEETS}/Default Sprite Sheet.asset", sheet)}
    labels["tmp_sprites"].append("Default Sprite Sheet")

    part = ASSETS / "catalogue.d" / "text.json"
    part.write_text(json.dumps({"addresses": addresses, "labels": labels}, indent=2) + "\n")


if __name__ == "__main__":
    main()
