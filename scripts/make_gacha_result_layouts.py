# Writes the chest result popup at the reference 1080 x 2160: assets/layouts/popups/gacha_result.json
# (the chest stage, the result grid, the fire and explosion grids of ten cells each, the close
# hint, the skip toggle), the chest's stand-in skeleton (assets/skeletons/gacha_chest.json: one skin
# per chest type, "Apear", "Idle", "TouchOpen" and "Open") and the particle templates the effect
# cells play (assets/particles/gacha_*.json), with the catalogue entries in
# assets/catalogue.d/meta_ui_shop_gacha.json. Run from the repository root after changing it.
# References are whole paths from the layout's root.
import json
import os

from layout_nodes import img, node, rect
from layout_nodes import text as plain_text

BUTTON = {"type": "Button", "props": {}}
CENTRE = (0.5, 0.5)
INK = "#FFFCDCFF"
CELLS = 10


def text(t, size, align="MiddleCenter", color=INK, **extra):
    return plain_text(t, size, align, color, raycastTarget=False, **extra)


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(data, f, indent=1, ensure_ascii=False)
        f.write("\n")


# ---- The chest: one skin per chest type, its four motions ("TouchOpen" outlasts the 0.585 s the
# opening tap waits through).
write("assets/skeletons/gacha_chest.json", {
    "skins": ["Limited", "Legendary", "Gold", "Silver"],
    "animations": [{"name": "Apear", "duration": 0.6}, {"name": "Idle", "duration": 1.2},
                   {"name": "TouchOpen", "duration": 0.9}, {"name": "Open", "duration": 1.2}],
    "bounds": [-160, 0, 320, 320],
    "frames": {"Limited": "icon_chest_06", "Legendary": "icon_chest_05", "Gold": "icon_chest_04",
               "Silver": "icon_chest_03"},
})

# ---- Particle templates. The cells colour them per rarity; these are the blue look.
BLUE = [[0, "#7FD4FFFF"], [0.6, "#2F7DFFCC"], [1, "#1A3DFF00"]]
VIOLET = [[0, "#E7A6FFFF"], [0.6, "#A040FFCC"], [1, "#5A10B000"]]
PARTICLES = {
    "gacha_fire": {"duration": 1, "looping": True, "startLifetime": 0.8, "startSpeed": 90, "startSize": 60,
                   "rate": 24, "shape": {"type": "Circle", "radius": 50}, "colorOverLifetime": BLUE,
                   "sprites": ["fx_spark"]},
    "gacha_sparks": {"duration": 1, "looping": True, "startLifetime": 0.6, "startSpeed": 220, "startSize": 14,
                     "rate": 20, "shape": {"type": "Circle", "radius": 40}, "startColor": "#BFE8FFFF",
                     "colorOverLifetime": BLUE, "sprites": ["fx_spark"]},
    "gacha_glow": {"duration": 1, "looping": True, "startLifetime": 1, "startSpeed": 0, "startSize": 220,
                   "rate": 3, "startColor": "#5FA8FF66", "sprites": ["fx_spark"]},
    "gacha_explosion": {"duration": 1, "looping": False, "startLifetime": 0.5, "startSpeed": 420, "startSize": 26,
                        "rate": 0, "bursts": [{"time": 0, "count": 24}], "shape": {"type": "Circle", "radius": 20},
                        "colorOverLifetime": BLUE, "sprites": ["fx_spark"]},
    "gacha_nova": {"duration": 1, "looping": False, "startLifetime": 0.4, "startSpeed": 0, "startSize": 260,
                   "rate": 0, "bursts": [{"time": 0, "count": 1}], "startColor": "#8FC8FFAA", "sprites": ["fx_spark"]},
    "gacha_star": {"duration": 1, "looping": False, "startLifetime": 0.7, "startSpeed": 160, "startSize": 30,
                   "rate": 0, "bursts": [{"time": 0.05, "count": 6}], "colorOverLifetime": BLUE,
                   "sprites": ["fx_spark"]},
    "gacha_trail": {"duration": 1, "looping": False, "startLifetime": 0.6, "startSpeed": 300, "startSize": 10,
                    "rate": 0, "bursts": [{"time": 0, "count": 12}], "startColor": "#9FD8FFFF", "sprites": ["fx_spark"]},
    "gacha_burst": {"duration": 1.2, "looping": False, "startLifetime": 0.9, "startSpeed": 900, "startSize": 36,
                    "rate": 0, "bursts": [{"time": 0, "count": 60}], "shape": {"type": "Circle", "radius": 60},
                    "startColor": "#FFF3C4FF", "sprites": ["fx_spark"]},
    "gacha_item": {"duration": 0.8, "looping": False, "startLifetime": 0.6, "startSpeed": 380, "startSize": 22,
                   "rate": 0, "bursts": [{"time": 0, "count": 28}], "shape": {"type": "Circle", "radius": 30},
                   "startColor": "#FFE9A8FF", "sprites": ["fx_spark"]},
}
# The effect cells stand in grids scaled so that 1.35 local units are a result's 200 + 24: their
# templates' sizes, speeds and radii are written in screen units and stored in the cells' units.
UNIT = 224 / 1.35
IN_CELLS = {"gacha_fire", "gacha_sparks", "gacha_glow", "gacha_explosion", "gacha_nova", "gacha_star", "gacha_trail"}
for name, settings in PARTICLES.items():
    if name in IN_CELLS:
        for key in ("startSize", "startSpeed"):
            settings[key] = round(settings[key] / UNIT, 4)
        if "shape" in settings:
            settings["shape"]["radius"] = round(settings["shape"]["radius"] / UNIT, 4)
    write("assets/particles/%s.json" % name, settings)


def particle(name, template, r=None, active=True):
    return node(name, r or rect(CENTRE, CENTRE, CENTRE, (0, 0), (10, 10)),
                [{"type": "ParticleSystem", "props": {"data": "particles/" + template}}, {"type": "UIParticle"}],
                active=active)


# ---- Effect cells: a cell is 1 unit; the grids are scaled by UNIT (plus the row's own 24 shift,
# as the result grid).


def fire_cell(path, i):
    p = "%s/Fire%d/" % (path, i)
    return node("Fire%d" % i, rect(CENTRE, CENTRE, CENTRE, (0, 0), (1, 1)), [
        {"type": "FireEffectElement", "props": {
            "particleFire": p + "Fire", "particleSparks": p + "Sparks", "particleGlow": p + "Glow",
            "colorFireOverLifeTimeViolet": VIOLET, "colorFireOverLifeTimeBlue": BLUE,
            "colorSparksOverLifeTimeViolet": VIOLET, "colorSparksOverLifeTimeBlue": BLUE,
            "colorStartSparksViolet": "#F0C8FFFF", "colorStartSparksBlue": "#BFE8FFFF",
            "colorStartGlowViolet": "#B45CFF66", "colorStartGlowBlue": "#5FA8FF66"}},
    ], [particle("Glow", "gacha_glow"), particle("Fire", "gacha_fire", active=False), particle("Sparks", "gacha_sparks")],
        active=False)


def explosion_cell(path, i):
    p = "%s/Explosion%d/" % (path, i)
    return node("Explosion%d" % i, rect(CENTRE, CENTRE, CENTRE, (0, 0), (1, 1)), [
        {"type": "ExplosionEffectElement", "props": {
            "particleExplosion": p + "Explosion", "particleSphere": p + "Sphere", "particleNova": p + "Nova",
            "particleGlow": p + "Glow", "particleStar": p + "Star", "particleTrail": p + "Trail",
            "colorExplOverLifeTimeViolet": VIOLET, "colorExplOverLifeTimeBlue": BLUE,
            "colorStarOverLifeTimeViolet": VIOLET, "colorStarOverLifeTimeBlue": BLUE,
            "colorStartNovaViolet": "#D08CFFAA", "colorStartNovaBlue": "#8FC8FFAA",
            "colorStartGlowViolet": "#B45CFF66", "colorStartGlowBlue": "#5FA8FF66",
            "colorStartTrailViolet": "#E7A6FFFF", "colorStartTrailBlue": "#9FD8FFFF"}},
    ], [particle("Explosion", "gacha_explosion", active=False), particle("Sphere", "gacha_explosion"),
        particle("Nova", "gacha_nova"), particle("Glow", "gacha_glow"), particle("Star", "gacha_star"),
        particle("Trail", "gacha_trail")], active=False)


def effects(name, cell):
    path = "Content/" + name
    grid = node(name, rect(CENTRE, CENTRE, CENTRE, (0, 24), (1, 1)), [
        {"type": "ContainerEffects", "props": {"effects": [path + "/" + cell(path, i)["name"] for i in range(CELLS)]}},
    ], [cell(path, i) for i in range(CELLS)])
    grid["rect"]["scale"] = [UNIT, UNIT, 1]
    return grid


C = "Content/"
K = C + "Chest/"
chest = node("Chest", rect((0, 0), (1, 1)), [
    {"type": "ContainerChest", "props": {
        "skeletonChest": K + "Skeleton", "itemElement": K + "Item", "particleItem": K + "ItemBurst",
        "btnOpen": K + "BtnOpen", "btnSkip": K + "BtnSkip", "textContinue": K + "Continue"}},
], [
    node("BtnOpen", rect((0, 0), (1, 1)), [img(color="#00000000", raycast=True), BUTTON]),
    node("Skeleton", rect(CENTRE, CENTRE, (0.5, 0), (0, -260), (480, 480)),
         [{"type": "SkeletonGraphic", "props": {"skeleton": "skeletons/gacha_chest", "skin": "Silver"}}]),
    particle("ItemBurst", "gacha_item", rect(CENTRE, CENTRE, CENTRE, (0, 380), (10, 10)), active=False),
    {"name": "Item", "layout": "layouts/economy_element",
     "overrides": {"rect": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5],
                            "pos": [0, 380], "size": [200, 200], "scale": 1.2}}},
    node("Continue", rect(CENTRE, CENTRE, CENTRE, (0, -420), (800, 70)), [text("Tap to open", 40)]),
    node("BtnSkip", rect((1, 1), (1, 1), CENTRE, (-130, -300), (200, 90)), [img(color="#45406AFF", raycast=True), BUTTON], [
        node("Label", rect((0, 0), (1, 1)), [text("Skip", 38)])]),
], active=False)

popup = node("GachaResultPopup", rect((0, 0), (1, 1)), [
    {"type": "CanvasGroup", "props": {"alpha": 1, "interactable": True}},
    {"type": "GachaResultPopup", "props": {
        "containerFireEffects": C + "FireEffects", "containerExplosionEffects": C + "ExplosionEffects",
        "containerResources": C + "Results", "containerChest": C + "Chest", "cellTemplate": C + "Templates/Cell",
        "explosionEffect": C + "Burst", "tipCloseObject": C + "TipClose", "btnHide": C + "BtnHide",
        "toggleSkipAnim": C + "ToggleSkip"}},
], [
    node("Backdrop", rect((0, 0), (1, 1)), [img(color="#0B0816E6", raycast=True)]),
    node("Content", rect((0, 0), (1, 1)), [], [
        node("BtnHide", rect((0, 0), (1, 1)), [img(color="#00000000", raycast=True), BUTTON]),
        node("Title", rect((0, 1), (1, 1), (0.5, 1), (0, -220), (0, 90)), [text("Chest rewards", 60)]),
        effects("FireEffects", fire_cell),
        particle("Burst", "gacha_burst", rect(CENTRE, CENTRE, CENTRE, (0, 24), (10, 10)), active=False),
        node("Results", rect(CENTRE, CENTRE, CENTRE, (0, 0), (1080, 1200))),
        effects("ExplosionEffects", explosion_cell),
        node("TipClose", rect((0, 0), (1, 0), (0.5, 0), (0, 260), (0, 70)), [text("Tap anywhere to close", 38, color="#C8CCD8FF")],
             active=False),
        node("ToggleSkip", rect((0, 0), (0, 0), (0, 0), (60, 120), (420, 80)),
             [img(color="#00000000", raycast=True), {"type": "Toggle", "props": {"graphic": C + "ToggleSkip/Box/Tick"}}], [
                 node("Box", rect((0, 0.5), (0, 0.5), (0, 0.5), (0, 0), (64, 64)), [img(color="#45406AFF")], [
                     node("Tick", rect((0, 0), (1, 1), CENTRE, (0, 0), (-16, -16)), [img(color="#E0A526FF")], active=False)]),
                 node("Label", rect((0, 0), (1, 1), (0, 0.5), (84, 0), (-84, 0)), [text("Skip animation", 36, "MiddleLeft")])],
             active=False),
        chest,
        node("Templates", rect((0, 0), (1, 1)), [], [
            {"name": "Cell", "layout": "layouts/economy_element",
             "overrides": {"rect": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5],
                                    "pos": [0, 0], "size": [200, 200]}}}], active=False),
    ]),
])
write("assets/layouts/popups/gacha_result.json", popup)

catalogue = {"addresses": {
    "layouts/popups/gacha_result": {"type": "layout", "file": "layouts/popups/gacha_result.json"},
    "skeletons/gacha_chest": {"type": "skeleton", "file": "skeletons/gacha_chest.json"},
}}
for name in PARTICLES:
    catalogue["addresses"]["particles/" + name] = {"type": "particle", "file": "particles/%s.json" % name}
write("assets/catalogue.d/meta_ui_shop_gacha.json", catalogue)
