# Writes assets/layouts/main_menu.json: the chrome around the home views (header, five tabs with
# their motions). Run from the repository root after changing it.
import json

from layout_nodes import img, node, rect, text

def part(name, sprite, pos, size):
    return node(name, rect((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), pos, size), [img(sprite)])

def masked(*children):
    return node("Mask", rect((0, 0), (1, 1), (0.5, 0.5), (0, 0), (0, 0)), [{"type": "RectMask"}], list(children))

# The tabs: their icon, the parts their motion moves, and the motion's component.
TABS = [
    ("Shop", "icon_tab_shop", "MotionElementButtonShop",
     [part("Car", "icon_tab_shop_cart", (0, 0), (60, 60)),
      part("WheelLeft", "icon_tab_wheel", (-14, -30), (22, 22)),
      part("WheelRight", "icon_tab_wheel", (14, -30), (22, 22))],
     {"rectCar": "Car", "rectWheelLeft": "Car/WheelLeft", "rectWheelRight": "Car/WheelRight"}),
    ("Equipment", "icon_tab_equipment", "MotionElementButtonEquipment",
     [part("Left", "icon_tab_equipment_shield", (-26, -18), (54, 54)),
      part("Right", "icon_tab_equipment_blade", (26, -18), (54, 54)),
      masked(node("Glow", rect((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (64, -64), (40, 40)), [img("icon_tab_glow")]))],
     {"rectRorateLeft": "Left", "rectRorateRight": "Right", "rectGlow": "Mask/Glow", "imageGlow": "Mask/Glow"}),
    ("Campaign", "icon_tab_campaign", "MotionElementButtonCampaign",
     [node("Particle", rect((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 0), (120, 120)), [img("icon_tab_glow", "#FFFFFF00")]),
      part("Sword", "icon_tab_campaign_sword", (-9, -4.4), (60, 60)),
      part("Bat", "icon_tab_campaign_club", (6.6, 0.6), (60, 60))],
     {"rectSword": "Sword", "rectBat": "Bat", "rectParticle": "Particle", "imageParticle": "Particle"}),
    ("TalentTree", "icon_tab_talent", "MotionElementButtonTalentTree",
     [masked(part("GlowIcon", "icon_tab_glow", (-80, -80), (36, 36)),
             part("GlowStone", "icon_tab_glow", (-100, 0), (28, 28)))],
     {"rectGlowIcon": "Mask/GlowIcon", "rectGlowStone": "Mask/GlowStone"}),
    ("Adventure", "icon_tab_adventure", "MotionElementButtonAdventure",
     [part("IndiBottom", "icon_tab_adventure_pin", (-22, 12), (36, 36)),
      part("IndiTop", "icon_tab_adventure_flag", (-21, 55), (36, 36))],
     {"rectIndiBottom": "IndiBottom", "rectIndiTop": "IndiTop"}),
]

TITLES = {"Shop": "Shop", "Equipment": "Equipment", "Campaign": "Campaign", "TalentTree": "Talent", "Adventure": "Adventure"}

def tab(name, sprite, motion, parts, motionProps):
    props = {k: "Icon/" + v for k, v in motionProps.items()}
    # The car's wheels ride on it.
    if name == "Shop":
        parts = [dict(parts[0], children=[parts[1], parts[2]])]
    icon = node("Icon", rect((0.5, 0), (0.5, 0), (0.5, 0), (0, 20), (100, 100)),
                [img(sprite), {"type": "UIEffect", "props": {"colorIntensity": 0}}, {"type": motion, "props": {k: v[len("Icon/"):] for k, v in props.items()}}],
                parts)
    return node("tab_" + name, rect((0, 0), (0, 1), (0.5, 0.5), (0, 0), (180, 0)), [
        img(color="#FFFFFF01", raycast=True),
        {"type": "Button", "props": {"transition": "None"}},
        {"type": "LayoutElement", "props": {"preferredWidth": 0, "flexibleWidth": 1}},
        {"type": "MainMenuFooterToggle", "props": {
            "layoutElement": "", "rectSelection": "Selection", "rectIcon": "Icon", "textTitle": "Title",
            "imageIcon": "Icon", "uiLockEffect": "Icon", "imageLock": "Lock", "notiObject": "Noti"}},
    ], [
        node("Selection", rect((0, 0), (1, 1), (0.5, 0.5), (0, 0), (-8, -12)), [img("bg_main_menu_tab_selected", imageType="Sliced")]),
        icon,
        node("Title", rect((0, 0), (1, 0), (0.5, 0), (0, 8), (0, 40)), [text(TITLES[name], 28, color="#00000000")]),
        node("Lock", rect((0.5, 0), (0.5, 0), (0.5, 0.5), (34, 40), (44, 44)), [img("icon_tab_lock")]),
        node("Noti", rect((1, 1), (1, 1), (0.5, 0.5), (-24, -18), (34, 34)), [img("icon_red_dot")], active=False),
    ])

footer = node("Footer", rect((0, 0), (1, 0), (0.5, 0), (0, 0), (0, 170)), [
    {"type": "CanvasGroup", "props": {"alpha": 1}},
    {"type": "MainMenuFooter", "props": {
        "fill": "Fill", "canvasGroup": "",
        "footerToggles": ["Tabs/tab_" + t[0] for t in TABS],
        "footerMotions": ["Tabs/tab_" + t[0] + "/Icon" for t in TABS]}},
], [
    node("Bar", rect((0, 0), (1, 1), (0.5, 0.5), (0, 0), (0, 0)), [img("bg_main_menu_bar", imageType="Sliced", raycast=True)]),
    node("Fill", rect((0, 0), (0, 0), (0.5, 0), (0, 4), (120, 8)), [img(color="#E0A526FF")]),
    node("Tabs", rect((0, 0), (1, 1), (0.5, 0.5), (0, 0), (-16, 0)), [
        {"type": "HorizontalLayoutGroup", "props": {"spacing": 0, "childAlignment": "MiddleCenter",
                                                    "childControlWidth": True, "childControlHeight": True,
                                                    "childForceExpandWidth": False, "childForceExpandHeight": True}},
    ], [tab(*t) for t in TABS]),
])

def currency(name, x):
    return {"name": name, "layout": "layouts/observable_economy",
            "overrides": {"rect": rect((1, 1), (1, 1), (1, 1), (x, -40), (200, 64))}}

# The energy is the shared currency element with its red dot on it, so both hide together.
def energy():
    element = json.load(open("assets/layouts/currency_element.json"))
    element["name"] = "btn_energy"
    element["rect"] = rect((1, 1), (1, 1), (1, 1), (-24, -130), (200, 64))
    element.setdefault("children", []).append(
        node("EnergyNoti", rect((1, 1), (1, 1), (0.5, 0.5), (-6, -4), (34, 34)), [
            {"type": "ContainerHeaderNotis", "props": {"imageNotiEnergy": "Dot"}}],
            [node("Dot", rect((0, 0), (1, 1), (0.5, 0.5), (0, 0), (0, 0)), [img("icon_red_dot")], active=False)]))
    return element

header = node("Header", rect((0, 1), (1, 1), (0.5, 1), (0, 0), (0, 220)), [
    img("bg_main_menu_bar", imageType="Sliced", raycast=True),
    {"type": "MainMenuHeader", "props": {
        "portraitContent": "Portrait", "playerInfoElement": "Portrait", "currencyContent": "Currencies",
        "staminaElement": "btn_energy", "economyElements": ["Currencies/currency_Gold", "Currencies/currency_Diamond"],
        "containerHeaderNotis": "btn_energy/EnergyNoti"}},
], [
    node("Portrait", rect((0, 1), (0, 1), (0, 1), (24, -24), (440, 172)), [
        {"type": "PlayerInfoElement", "props": {"textPlayerName": "Name", "textPlayerLevel": "Picture/Level", "sliderPlayerLevel": "Bar"}},
    ], [
        node("Picture", rect((0, 1), (0, 1), (0, 1), (0, 0), (130, 130)), [img("icon_avatar_N_1")], [
            node("Level", rect((0.5, 0), (0.5, 0), (0.5, 1), (0, -2), (130, 40)), [text("Lv.1", 30)])]),
        node("Name", rect((0, 1), (1, 1), (0, 1), (150, -10), (-150, 56)), [text("", 36, "MiddleLeft")]),
        node("Bar", rect((0, 1), (1, 1), (0, 1), (150, -80), (-160, 26)), [
            img(color="#1B1830FF"),
            {"type": "Slider", "props": {"minValue": 0, "maxValue": 1, "value": 0, "interactable": False, "transition": "None", "fill": "Fill"}},
        ], [node("Fill", rect((0, 0), (1, 1), (0, 0.5), (0, 0), (0, 0)), [img(color="#52C46AFF")])]),
    ]),
    energy(),
    node("Currencies", rect((1, 1), (1, 1), (1, 1), (0, 0), (480, 120)), [], [
        currency("currency_Gold", -256), currency("currency_Diamond", -24)]),
])

root = node("MainMenu", rect((0, 0), (1, 1), (0.5, 0.5), (0, 0), (0, 0)),
            [{"type": "MainMenu", "props": {"header": "Header", "footer": "Footer"}}],
            [header, footer])
json.dump(root, open("assets/layouts/main_menu.json", "w"), indent=1, ensure_ascii=False)
print("written")

# References are read from the layout's root: make each of the components' relative paths whole.
MINE = {"CurrencyElement", "MainMenuFooterToggle", "MainMenuFooter", "MainMenuHeader", "PlayerInfoElement", "ContainerHeaderNotis",
        "MotionElementButtonShop", "MotionElementButtonEquipment", "MotionElementButtonCampaign",
        "MotionElementButtonTalentTree", "MotionElementButtonAdventure"}
def whole(path, rel):
    if rel == "": return path
    return (path + "/" + rel) if path else rel
def fix(n, path):
    for c in n.get("components", []):
        props = c.get("props", {})
        if c["type"] in MINE:
            for k, v in list(props.items()):
                if isinstance(v, str): props[k] = whole(path, v)
                elif isinstance(v, list): props[k] = [whole(path, x) for x in v]
        if c["type"] == "Slider" and "fill" in props:
            props["fill"] = whole(path, props["fill"])
    for ch in n.get("children", []):
        if "layout" in ch: continue
        fix(ch, whole(path, ch["name"]))
fix(root, "")
json.dump(root, open("assets/layouts/main_menu.json", "w"), indent=1, ensure_ascii=False)
print("fixed")

# The equipment-type filter: the button with its label, icon and arrow over a panel of seven
# options (the six types, then every type).
TYPES = ["weapon", "helmet", "ring", "armor", "boots", "amulet", "none"]
def option(i, t):
    return node("option_" + t, rect((0, 1), (0, 1), (0, 1), (12, -12 - 104 * i), (116, 96)), [
        img("bg_main_menu_dropdown", imageType="Sliced", raycast=True),
        {"type": "Button", "props": {"transition": "None"}},
        {"type": "EquipmentToggle", "props": {"highlightObject": f"Options/option_{t}/Highlight",
                                               "imageIconOff": f"Options/option_{t}/Off",
                                               "imageIconOn": f"Options/option_{t}/On"}},
    ], [
        node("Highlight", rect((0, 0), (1, 1), (0.5, 0.5), (0, 0), (6, 6)), [img("bg_main_menu_tab_selected", imageType="Sliced")], active=False),
        node("Off", rect((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 0), (80, 80)), [img()]),
        node("On", rect((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 0), (80, 80)), [img()], active=False),
    ])
filt = node("EquipmentToggleControl", rect((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 0), (240, 96)), [
    {"type": "EquipmentToggleControl", "props": {
        "options": ["Options/option_" + t for t in TYPES], "rectOptions": "Options", "canvasGroup": "Options",
        "selectedAll": "btn_filter/All", "imageSelectedType": "btn_filter/Type", "btnFilter": "btn_filter",
        "rectArrow": "btn_filter/Arrow"}},
], [
    node("btn_filter", rect((0, 0), (1, 1), (0.5, 0.5), (0, 0), (0, 0)), [
        img("bg_main_menu_dropdown", imageType="Sliced", raycast=True), {"type": "Button", "props": {}}], [
        node("All", rect((0, 0), (1, 1), (0.5, 0.5), (-24, 0), (-48, 0)), [text("All", 36)]),
        node("Type", rect((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (-24, 0), (76, 76)), [img()], active=False),
        node("Arrow", rect((1, 0.5), (1, 0.5), (0.5, 0.5), (-34, 0), (40, 40)), [img("icon_dropdown_arrow")]),
    ]),
    node("Options", rect((0, 0), (0, 0), (0, 1), (0, -8), (140, 12 + 104 * len(TYPES))), [
        {"type": "CanvasGroup", "props": {"alpha": 1}}, img("bg_main_menu_bar", imageType="Sliced", raycast=True)],
        [option(i, t) for i, t in enumerate(TYPES)], active=False),
])
json.dump(filt, open("assets/layouts/equipment_toggle_control.json", "w"), indent=1, ensure_ascii=False)
print("filter written")
