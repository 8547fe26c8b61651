#!/usr/bin/env python3
"""Writes the game's scenes, templates and icons under content/.

The "Game" scene repeats one tile hierarchy thirty times, so it is made here rather than
by hand: edit this file and run it again (python3 tools/scenegen/make_game_content.py);
the JSON it writes is what the game loads. The level's layout, prices and set-up are in
the tables below.
"""

import json
from pathlib import Path
from types import SimpleNamespace

from png import rgba_png
import battle_bench
import ropes
import soldiers
import tents as tent_content

ROOT = Path(__file__).resolve().parents[2]
CONTENT = ROOT / "content"

WOOD, HAY, MEAT, COIN, ROCK = 0, 1, 2, 3, 4
FOLLOW, FRONT, OPENING_CUT_SCENE_3, STATION = 0, 1, 8, 9
# The follow camera's lens: 70 degrees, which the tent's rope widens up to 80 while it is out,
# at 30 * tan(20 deg) / tan(35 deg) units, so the ground around the player is framed as
# wide as a 40-degree lens at 30 units frames it.
FOLLOW_FOV, FOLLOW_DISTANCE = 70, 15.6

LAYER_UI, LAYER_TILES, LAYER_CHARACTERS, LAYER_TRIGGERS = 5, 6, 8, 9
TILE = 7

# Rows from the north (z 21) to the south (z -14), columns x -14 .. 14. U is open at the
# start, S the shop tile, P the pond tile, L1 to L3 price levels.
MAP = [
    (21, ["L3", "L3", "U", "L3", "L3"]),
    (14, ["L2", "L2", "U", "S", "L2"]),
    (7, ["L1", "U", "U", "U", "L1"]),
    (0, ["L1", "U", "U", "U", "L1"]),
    (-7, ["L1", "U", "U", "U", "P"]),
    (-14, ["L2", "L2", "L1", "L2", "L2"]),
]
COLUMNS = [-14, -7, 0, 7, 14]


def price(kind, x, z):
    if kind == "U":
        return []
    if kind == "L1":
        return [(COIN, 5)] if x == -14 else [(WOOD, 6)]
    if kind == "L2":
        return [(WOOD, 8), (ROCK, 4)]
    if kind == "L3":
        return [(COIN, 10), (WOOD, 12), (ROCK, 8)]
    if kind == "S":
        return [(WOOD, 4)]
    if kind == "P":
        return [(COIN, 5)]
    raise ValueError(kind)


ICONS = {
    WOOD: "Icon_Wood",
    HAY: "Icon_Hay",
    MEAT: "Icon_Meat",
    ROCK: "Icon_Rock",
    COIN: "Icon_Coin",
}
ICON_COLOURS = {
    "Icon_Wood": (140, 90, 43),
    "Icon_Hay": (237, 209, 89),
    "Icon_Meat": (204, 77, 77),
    "Icon_Rock": (153, 153, 158),
    "Icon_Coin": (255, 204, 26),
    "Icon_Joystick": (255, 255, 255),
}

GRASS = "#6dbb4a"
GRASS_EDGE = "#5aa43c"
PLOT = "#3f5a3a"
SIGN_PLATE = [0.17, 0.23, 0.34, 0.92]


class Ids:
    def __init__(self):
        self.next = 1

    def __call__(self):
        value = self.next
        self.next += 1
        return value


ids = Ids()


def obj(name, components=(), children=(), **extra):
    out = {"id": ids(), "name": name}
    out.update(extra)
    if components:
        out["components"] = list(components)
    if children:
        out["children"] = list(children)
    return out


def comp(kind, fields=None):
    out = {"id": ids(), "type": kind}
    if fields:
        out["fields"] = fields
    return out


def ref(component_or_object):
    return {"ref": component_or_object["id"]}


def mesh(name, shape, colour, position=(0, 0, 0), scale=(1, 1, 1), rotation=None,
         collider=False, active=True, layer=0):
    components = [comp("MeshFilter", {"_mesh": shape}),
                  comp("MeshRenderer", {"_material": colour})]
    if collider:
        components.append(comp("BoxCollider"))
    extra = {"position": list(position), "scale": list(scale), "layer": layer}
    if rotation:
        extra["rotation"] = list(rotation)
    if not active:
        extra["active"] = False
    return obj(name, components, **extra)


def rect(anchor_min, anchor_max, position, size, pivot=(0.5, 0.5)):
    return comp("RectTransform", {"_anchorMin": list(anchor_min), "_anchorMax": list(anchor_max),
                                  "_anchoredPosition": list(position),
                                  "_sizeDelta": list(size), "_pivot": list(pivot)})


# ---------------------------------------------------------------- the tiles


def ground(open_at_start):
    """The unlocked land: a cross of two slabs, and per corner a rounded or a square piece."""
    slabs = [
        mesh("SlabNS", "Cube", GRASS, (0, -0.25, 0), (5, 0.5, 7), collider=True),
        mesh("SlabEW", "Cube", GRASS, (0, -0.25, 0), (7, 0.5, 5), collider=True),
    ]
    corners = {}
    pieces = []
    for key, (sx, sz) in {"NorthEast": (1, 1), "SouthEast": (1, -1),
                          "SouthWest": (-1, -1), "NorthWest": (-1, 1)}.items():
        rounded = mesh(key + "Corner", "Cylinder", GRASS, (2.5 * sx, -0.25, 2.5 * sz),
                       (2, 0.25, 2))
        full = mesh(key + "Full", "Cube", GRASS, (3 * sx, -0.25, 3 * sz), (1, 0.5, 1),
                    collider=True, active=False)
        corners[key] = (rounded, full)
        pieces += [rounded, full]
    manager = comp("GroundManager", {
        "_northEastCorner": ref(corners["NorthEast"][0]),
        "_southEastCorner": ref(corners["SouthEast"][0]),
        "_southWestCorner": ref(corners["SouthWest"][0]),
        "_northWestCorner": ref(corners["NorthWest"][0]),
        "_northEastFull": ref(corners["NorthEast"][1]),
        "_southEastFull": ref(corners["SouthEast"][1]),
        "_southWestFull": ref(corners["SouthWest"][1]),
        "_northWestFull": ref(corners["NorthWest"][1]),
    })
    unlocked = obj("Unlocked", [manager], slabs + pieces, active=open_at_start)
    return unlocked, manager


def lock_sign(prices):
    """The lock canvas: a plate with three price panels, an ad panel and the lock obstacle."""
    elements = []
    panels = []
    for i in range(3):
        kind = prices[i][0] if i < len(prices) else None
        icon = comp("Image", {"_sprite": ICONS[COIN if kind == COIN else WOOD],
                              "_raycastTarget": False, "_preserveAspect": True})
        text = comp("Text", {"_text": str(prices[i][1]) if i < len(prices) else "",
                             "_fontSize": 44, "_fontStyle": 1, "_alignment": 4,
                             "_color": [1, 1, 1, 1], "_raycastTarget": False,
                             "_horizontalOverflow": 1, "_verticalOverflow": 1})
        icon_obj = obj("Icon", [rect((0.5, 1), (0.5, 1), (0, -34), (56, 56)), icon], layer=LAYER_UI)
        text_obj = obj("Amount", [rect((0.5, 0), (0.5, 0), (0, 24), (90, 48)), text], layer=LAYER_UI)
        panel = obj("Element%d" % i, [rect((0, 0), (0, 0), (0, 0), (92, 112))],
                    [icon_obj, text_obj], layer=LAYER_UI, active=i < len(prices))
        panels.append(panel)
        elements.append(["_panel", ref(panel), "_amountText", ref(text), "_resourceImg", ref(icon)])
    resources = obj("Resources", [
        rect((0, 0), (1, 1), (0, 0), (0, 0)),
        comp("HorizontalLayoutGroup", {"_spacing": 6, "_childAlignment": 4, "_padding": [8, 8, 8, 8],
                                       "_childControlWidth": False, "_childControlHeight": False,
                                       "_childForceExpandWidth": False,
                                       "_childForceExpandHeight": False}),
    ], panels, layer=LAYER_UI)
    plate = obj("Plate", [rect((0, 0), (1, 1), (0, 0), (0, 0)),
                          comp("Image", {"_color": SIGN_PLATE, "_raycastTarget": False})],
                layer=LAYER_UI)
    ad_icon = comp("Image", {"_raycastTarget": False})
    ad = obj("AdPanel", [rect((0, 0), (1, 1), (0, 0), (0, 0))],
             [obj("AdIcon", [rect((0.5, 0.5), (0.5, 0.5), (0, 0), (56, 56)), ad_icon], layer=LAYER_UI)],
             layer=LAYER_UI, active=False)
    group = comp("CanvasGroup", {"_alpha": 0, "_interactable": False, "_blocksRaycasts": False})
    canvas = obj("Canvas", [
        rect((0.5, 0.5), (0.5, 0.5), (0, 0), (312, 128)),
        comp("Canvas", {"_renderMode": 2}),
        group,
        comp("WorldLabel"),
    ], [plate, resources, ad], position=[0, 2.2, 0], scale=[0.011, 0.011, 0.011], layer=LAYER_UI)
    obstacle = comp("NavMeshObstacle", {"carving": True, "size": [7, 1, 7]})
    blocker = obj("LockObstacle", [obstacle], position=[0, 0.5, 0])
    locked = comp("TileLocked", {
        "_canvasGroup": ref(group), "_canvasTrans": {"ref": canvas["id"]},
        "_resourcesPanel": ref(resources), "_adPanel": ref(ad), "_lockedTileAdIcon": ref(ad_icon),
        "_elements": elements, "_lockObstacle": ref(obstacle),
    })
    root = obj("Locked", [locked], [canvas, blocker])
    return root, locked, canvas


def tile(tile_id, kind, x, z):
    prices = price(kind, x, z)
    unlocked, ground_manager = ground(kind == "U")
    sign, locked, canvas = lock_sign(prices)
    plot = mesh("Plot", "Cube", PLOT, (0, -0.55, 0), (7, 0.3, 7))
    burst = obj("UnlockedPfx", [comp("ParticleSystem", {
        "_duration": 0.6, "_looping": False, "_playOnAwake": False,
        "_startLifetime": 0.6, "_startSpeed": 4, "_startSpeedMax": 7, "_startSize": 0.35,
        "_startColor": [0.45, 0.85, 0.35, 1], "_gravityModifier": 1, "_maxParticles": 40,
        "_bursts": [[0, 30, 1, 0]], "_shape": 1, "_shapeRadius": 2.5, "_randomSeed": 7,
        "_autoRandomSeed": False})], position=[0, 0.2, 0])
    arrow = mesh("FtueArrow", "Cone", "#ffd21f", (0, 4.2, 0), (0.8, 1.0, 0.8), rotation=(180, 0, 0),
                 active=False)
    locked["fields"]["_ftueUnlockArrow"] = {"ref": arrow["id"]}
    requirements = [["_resourceType", t, "_amount", a] for t, a in prices]
    fields = {
        "_id": tile_id,
        "_resourceRequirements": requirements,
        "_tiltMaxAngle": 1, "_animateUnlock": True, "_snapToGrid": True,
        "_unlocked": ref(unlocked),
        "_unlockedPfx": {"ref": burst["id"]},
        # The sign's canvas, below the lock root: purchasing switches it, and for an open
        # tile it stays out of sight under the root that its unlock switched off.
        "_lockedCanvas": ref(canvas),
        "_groundManager": ref(ground_manager),
    }
    tile_comp = comp("Tile", fields)
    trigger = comp("BoxCollider", {"size": [6.65, 3, 6.65], "isTrigger": True})
    return obj("Tile_%s" % tile_id, [tile_comp, trigger], [unlocked, sign, plot, burst, arrow],
               tag="Tile", layer=LAYER_TILES, position=[x, 0, z])


def station_lock(tile_world_obj):
    """The soldier station tile's lock component."""
    for tile_obj in tile_world_obj["children"]:
        if tile_obj["name"] == "Tile_STATION_SOLDIER":
            for child in tile_obj["children"]:
                for component in child.get("components", []):
                    if component["type"] == "TileLocked":
                        return component
    raise RuntimeError("no soldier station tile")


def tile_world():
    tiles = []
    number = 0
    for z, kinds in MAP:
        for x, kind in zip(COLUMNS, kinds):
            tile_id = "STATION_SOLDIER" if kind == "S" else "T%02d" % number
            number += 1
            tiles.append(tile(tile_id, kind, x, z))
    return obj("TileWorld", [comp("TileWorld")], tiles, tag="TileWorld")



# ---------------------------------------------------------------- the HUD

WHITE = [1, 1, 1, 1]
PILL = [0.08, 0.12, 0.2, 0.55]


def text(value, size, alignment=4, colour=WHITE):
    return comp("Text", {"_text": value, "_fontSize": size, "_fontStyle": 1, "_alignment": alignment,
                         "_color": colour, "_raycastTarget": False, "_horizontalOverflow": 1,
                         "_verticalOverflow": 1})


def ui(name, rect_comp, components=(), children=(), **extra):
    return obj(name, [rect_comp] + list(components), children, layer=LAYER_UI, **extra)


def resource_slot_template():
    """A HUD slot: a dark pill with the resource's icon and its count."""
    icon = comp("Image", {"_raycastTarget": False, "_preserveAspect": True})
    amount = text("0", 64, alignment=3)
    slot = ui("ResourceSlot", rect((0, 1), (0, 1), (0, 0), (230, 100), pivot=(0, 1)), [
        comp("Image", {"_color": PILL, "_raycastTarget": False}),
        comp("ResourceSlot", {"_img": ref(icon), "_amountText": ref(amount)}),
    ], [
        ui("Icon", rect((0, 0.5), (0, 0.5), (55, 0), (80, 80)), [icon]),
        ui("Amount", rect((0, 0), (1, 1), (50, 0), (-110, 0)), [amount]),
    ])
    return {"object": slot}


def hud_template():
    """The HUD screen: coins top left, the slot row under them, a level badge top centre and
    an OK button bottom centre inside the content."""
    global ids
    saved, ids = ids, Ids()
    try:
        coin_icon = comp("Image", {"_sprite": ICONS[COIN], "_raycastTarget": False,
                                   "_preserveAspect": True})
        coin_text = text("0", 72, alignment=3)
        coins_rect = rect((0, 1), (0, 1), (40, -60), (300, 110), pivot=(0, 1))
        coins = ui("Coins", coins_rect, [comp("Image", {"_color": PILL, "_raycastTarget": False})], [
            ui("CoinIcon", rect((0, 0.5), (0, 0.5), (60, 0), (90, 90)), [coin_icon]),
            ui("CoinAmount", rect((0, 0), (1, 1), (60, 0), (-130, 0)), [coin_text]),
        ])
        slot_root_rect = rect((0, 1), (0, 1), (40, -190), (1000, 100), pivot=(0, 1))
        slot_root = ui("ResourceSlots", slot_root_rect, [
            comp("HorizontalLayoutGroup", {"_spacing": 16, "_childAlignment": 3,
                                           "_childControlWidth": False, "_childControlHeight": False,
                                           "_childForceExpandWidth": False,
                                           "_childForceExpandHeight": False})])
        pool = comp("TemplatePool", {"_initType": 2, "_templates": [
            [{"template": "ResourceSlot"}, 5]], "_onInstantiateFailed": 0})
        pool_obj = ui("ResourceSlotPool", rect((0, 0), (0, 0), (0, 0), (0, 0)), [pool])
        lvl_text = text("1", 60)
        lvl_rect = rect((0.5, 1), (0.5, 1), (0, -60), (220, 100), pivot=(0.5, 1))
        lvl = ui("LevelBadge", lvl_rect, [comp("Image", {"_color": PILL, "_raycastTarget": False})],
                 [ui("LevelAmount", rect((0, 0), (1, 1), (0, 0), (0, 0)), [lvl_text])], active=False)
        ok_button = comp("Button", {"_transition": 1})
        ok = ui("OKButton", rect((0.5, 0), (0.5, 0), (0, 160), (360, 140), pivot=(0.5, 0)), [
            comp("Image", {"_color": [0.25, 0.7, 0.3, 1]}), ok_button],
            [ui("Label", rect((0, 0), (1, 1), (0, 0), (0, 0)), [text("OK", 72)])], active=False)
        no_ads_bounce = comp("ReactBounce")
        # Below the top row of lock signs, so it hides none of them.
        no_ads = ui("NoAdsButton", rect((1, 1), (1, 1), (-30, -250), (120, 120), pivot=(1, 1)), [
            comp("Image", {"_color": [0.85, 0.25, 0.25, 1]}), comp("Button", {"_transition": 1}),
            no_ads_bounce], [ui("Label", rect((0, 0), (1, 1), (0, 0), (0, 0)), [text("AD", 48)])])
        content = ui("Content", rect((0, 0), (1, 1), (0, 0), (0, 0)),
                     children=[coins, slot_root, lvl, ok, no_ads], active=False)

        screen = comp("ScreenGame", {
            "_uiScreenDepth": 10,
            "_resourceSlotPool": ref(pool), "_resourceSlotRoot": ref(slot_root_rect),
            "_coinAmount": ref(coin_text), "_coinsRect": ref(coins_rect),
            "_lvlAmount": ref(lvl_text), "_lvlRect": ref(lvl_rect), "_content": {"ref": content["id"]},
            "_currencyIcon": ref(coin_icon), "_NO_ADS_ButtonReact": ref(no_ads_bounce),
            "_bottomOKBtn": ref(ok_button)})
        return {"object": ui("ScreenGame", rect((0, 0), (1, 1), (0, 0), (0, 0)), [
            comp("Canvas", {"_overrideSorting": True}),
            comp("GraphicRaycaster"),
            screen,
        ], [content, pool_obj])}
    finally:
        ids = saved


def joystick():
    """The on-screen joystick over the lower part of the screen, hidden until play starts."""
    knob_image = comp("Image", {"_sprite": "Icon_Joystick", "_color": [1, 1, 1, 0.85],
                                "_raycastTarget": False})
    base_image = comp("Image", {"_sprite": "Icon_Joystick", "_color": [1, 1, 1, 0.3],
                                "_raycastTarget": False})
    knob = ui("Knob", rect((0.5, 0.5), (0.5, 0.5), (0, 0), (140, 140)), [knob_image])
    base = ui("Base", rect((0.5, 0), (0.5, 0), (0, 420), (320, 320)), [base_image], [knob])
    visuals = ui("Visuals", rect((0, 0), (1, 1), (0, 0), (0, 0)), children=[base], active=False)
    joystick_group = comp("CanvasGroup")
    return ui("Joystick", rect((0, 0), (1, 0.6), (0, 0), (0, 0)), [
        comp("Image", {"_color": [0, 0, 0, 0]}),
        joystick_group,
        comp("JoystickFader", {"_canvasGroup": ref(joystick_group)}),
        comp("Joystick", {"_base": ref(base["components"][0]), "_knob": ref(knob["components"][0]),
                          "_baseImage": ref(base_image), "_knobImage": ref(knob_image),
                          "_radius": 120, "_dynamicPositioning": True}),
    ], [visuals])


# ---------------------------------------------------------------- effects and carried items

# Effect templates: a burst each, played whenever a copy wakes (a pooled copy wakes on
# every hand-out).
EFFECTS = {
    "ImpactPfx": ([0.6, 0.6, 0.6, 1], 18, 0.5),
    "PickupPfx": ([1, 0.85, 0.2, 1], 24, 0.6),
    "PickupPfxLow": ([1, 0.85, 0.2, 1], 8, 0.6),
    "Poof": ([1, 1, 1, 1], 20, 0.7),
    "RockImpact": ([0.55, 0.45, 0.35, 1], 16, 0.6),
    "TreeLeaves": ([0.35, 0.75, 0.3, 1], 24, 0.9),
    "DustTrail": ([0.75, 0.68, 0.55, 1], 6, 0.4),
    "DustImpact": ([0.75, 0.68, 0.55, 1], 20, 0.6),
    "GrassPull": ([0.45, 0.85, 0.35, 1], 14, 0.6),
}


def effect_template(name):
    colour, count, life = EFFECTS[name]
    return {"object": {"name": name, "components": [{"type": "ParticleSystem", "fields": {
        "_duration": life, "_looping": False, "_playOnAwake": True, "_startLifetime": life,
        "_startSpeed": 3, "_startSpeedMax": 6, "_startSize": 0.3, "_startColor": colour,
        "_gravityModifier": 0.8, "_maxParticles": count * 2, "_bursts": [[0, count, 1, 0]],
        "_shape": 0, "_randomSeed": 11, "_autoRandomSeed": False}}]}}


def text_feedback_template():
    """A world text that rises and fades; it repeats, so a pooled copy never destroys itself."""
    return {"object": {"name": "TextFeedback", "components": [
        {"type": "RectTransform", "fields": {"_sizeDelta": [400, 120]}},
        {"type": "Canvas", "fields": {"_renderMode": 2}},
        {"type": "WorldLabel"},
        {"type": "FadeInUpandOut", "fields": {"_repeat": True}},
    ], "children": [{"name": "Text", "components": [
        {"type": "RectTransform", "fields": {"_anchorMin": [0, 0], "_anchorMax": [1, 1],
                                             "_sizeDelta": [0, 0]}},
        {"type": "Text", "fields": {"_text": "+1", "_fontSize": 64, "_fontStyle": 1,
                                    "_alignment": 4, "_color": WHITE, "_raycastTarget": False,
                                    "_horizontalOverflow": 1, "_verticalOverflow": 1}},
    ]}]}}


ITEMS = {
    WOOD: ("WoodItem", "Cube", "#a0703c", (0.5, 0.5, 1.2)),
    HAY: ("HayItem", "Cube", "#e8cf5a", (0.9, 0.6, 0.9)),
    MEAT: ("MeatItem", "Sphere", "#c8504a", (0.7, 0.6, 0.7)),
    ROCK: ("RockItem", "Sphere", "#8a8a8a", (0.8, 0.7, 0.8)),
}


def item_template(resource):
    """A carried item: its mesh, a trigger and the shock it plays when stacked or consumed."""
    name, shape, colour, scale = ITEMS[resource]
    return {"object": {"name": name, "components": [
        {"type": "BoxCollider", "fields": {"size": list(scale), "center": [0, scale[1] / 2, 0],
                                           "isTrigger": True}},
        {"type": "ReactShock"},
        {"type": "ResourceStackItem", "fields": {"_itemVisualType": resource}},
    ], "children": [{"name": "Mesh", "position": [0, scale[1] / 2, 0], "scale": list(scale),
                     "components": [{"type": "MeshFilter", "fields": {"_mesh": shape}},
                                    {"type": "MeshRenderer", "fields": {"_material": colour}}]}]}}


def effect_pools():
    """The effect pools and their start-up proxy; the effect templates the code asks for."""
    counts = [("_impactPfxPool", "ImpactPfx", 8), ("_zombiePool", None, 0),
              ("_zombieBloodPool", None, 0), ("_textFeedbackPool", "TextFeedback", 8),
              ("_treeLeavesPool", "TreeLeaves", 8), ("_pickupPool", "PickupPfx", 8),
              ("_poofPool", "Poof", 8), ("_rockImpactFXPool", "RockImpact", 8),
              ("_zombieHitPool", None, 0), ("_coinPool", "Coin", 12),
              ("_rockFragmentPool", "RockFragment", 12)]
    children, fields = [], {}
    for field, template, count in counts:
        pool_fields = {"_initType": 2, "_onInstantiateFailed": 2}
        if template:
            pool_fields["_templates"] = [[{"template": template}, count]]
        pool = comp("TemplatePool", pool_fields)
        children.append(obj(field.strip("_").replace("Pool", "") + "Pool", [pool]))
        fields[field] = ref(pool)
    fields["_lowFidelityPickupTemplate"] = {"template": "PickupPfxLow"}
    pools = comp("ObjectPool", fields)
    proxy = comp("InitialisationProxy", {"_targetScript": ref(pools)})
    particles = comp("ParticleManager", {"_dustImpactFX": {"template": "DustImpact"},
                                         "_bloodFX": {"template": "DustTrail"},
                                         "_grassPullFX": {"template": "GrassPull"}})
    return obj("ObjectPool", [pools, proxy, particles], children), proxy


def item_pools():
    """A pool of 16 carried items per resource, for the game manager's resource table."""
    pools = {}
    children = []
    for resource in (WOOD, HAY, MEAT, ROCK):
        # Nobody initialises these pools: they fill themselves before their first frame.
        pool = comp("TemplatePool", {"_initType": 1, "_onInstantiateFailed": 2,
                                     "_templates": [[{"template": ITEMS[resource][0]}, 16]]})
        children.append(obj(ITEMS[resource][0] + "Pool", [pool]))
        pools[resource] = pool
    return obj("ItemPools", children=children), pools


# ---------------------------------------------------------------- the game scene


def vcam(name, position, rotation, fov, body=None, aim=False):
    camera = comp("VirtualCamera", {"_priority": 0, "_fieldOfView": fov, "_farClipPlane": 300})
    components = [camera]
    if body:
        components.append(body)
    if aim:
        components.append(comp("VirtualCameraAim"))
    components.append(comp("VirtualCameraNoise", {
        "_amplitudeGain": 0, "_frequencyGain": 1, "_positionAmplitude": [0.06, 0.06, 0],
        "_rotationAmplitude": [0.5, 0.5, 0.25], "_positionFrequency": [2.1, 2.5, 1.7],
        "_rotationFrequency": [2.3, 1.9, 1.4]}))
    return obj(name, components, position=list(position), rotation=list(rotation)), camera


def player_template():
    # Its own id counter, so the scene's and the other templates' ids stay as they are.
    global ids
    saved, ids = ids, Ids()
    try:
        body = mesh("Body", "Capsule", "#3d7be0", (0, 1, 0), (1, 1, 1))
        head = mesh("Head", "Sphere", "#f2cba6", (0, 2.25, 0), (0.6, 0.6, 0.6))
        bats = [mesh(name, "Cylinder", colour, (0.6, 1.2, 0.4), (0.15, 0.6, 0.15), active=False)
                for name, colour in (("Bat", "#a0703c"), ("BatSpiked", "#7d7d7d"),
                                     ("BatWire", "#c0c0c0"))]
        belt = mesh("RopeBelt", "Cylinder", "#c8a060", (0, 1.1, 0), (1.15, 0.08, 1.15),
                    active=False)
        carry = obj("CarryPoint", position=[0, 1.2, -0.75])
        model = obj("Model", [comp("Animator", {"_controller": "PlayerAnimator"}),
                              comp("AnimationEvents")], [body, head, *bats, belt, carry])
        player = comp("Player", {
            "_moveSpeed": 17, "_visual": ref(model), "_carryPoint": ref(carry),
            "_ropeBelt": ref(belt), "_batInHand": ref(bats[0]),
            "_batInHandSpiked": ref(bats[1]), "_batInHandWire": ref(bats[2])})
        return {"object": {
            "name": "Player", "tag": "Player", "layer": LAYER_CHARACTERS,
            "components": [
                {"type": "Rigidbody", "fields": {"isKinematic": True, "useGravity": False}},
                {"type": "CapsuleCollider",
                 "fields": {"center": [0, 1, 0], "radius": 0.5, "height": 2}},
                {"type": "NavMeshAgent", "fields": {"radius": 0.5, "height": 2, "speed": 17,
                                                    "acceleration": 60, "angularSpeed": 720,
                                                    "updateRotation": False}},
                player,
            ],
            "children": [model],
        }}
    finally:
        ids = saved


def strip_ids(node):
    """Templates are copied whole; ids are only needed where a reference points."""
    node = dict(node)
    node.pop("id", None)
    if "components" in node:
        node["components"] = [{k: v for k, v in c.items() if k != "id"} for c in node["components"]]
    if "children" in node:
        node["children"] = [strip_ids(c) for c in node["children"]]
    return node


# The game manager's tent and battle settings, shared by the level and the battle benchmark.
TENT_AND_BATTLE_SETTINGS = {
    "_maxPlayerTeamSize": 9,
    "_tentLvlInfo": [["_tentRadiusForLvl", r] for r in (18, 24, 30)],
    "_groupDistanceScale": 1,
    "_minEnemyRecaptureSeconds": 120,
    "_maxEnemyRecaptureSeconds": 240,
    "_PVPFormationSpacing": 3,
}


def camera_rig():
    """The main camera with its brain, the sun, and the follow camera that frames the player."""
    brain = comp("CameraBrain", {"_defaultBlendStyle": 1, "_defaultBlendTime": 0.75})
    main_camera = obj("Main Camera", [
        comp("Camera", {"_clearFlags": 2, "_backgroundColor": [0.56, 0.78, 0.93, 1],
                        "_fieldOfView": 40, "_farClipPlane": 300}),
        brain,
    ], tag="MainCamera")
    light = obj("Directional Light", [comp("Light", {"_type": 1, "_color": [1, 0.97, 0.9, 1],
                                                      "_intensity": 1.0})], rotation=[55, -30, 0])
    follow, follow_cam = vcam("VCam_Follow", (0, 13.4, -12.1), (55, 0, 0), FOLLOW_FOV,
                              comp("VirtualCameraFraming", {"_cameraDistance": FOLLOW_DISTANCE,
                                                            "_screenY": 0.45,
                                                            "_xDamping": 0.4, "_yDamping": 0.4,
                                                            "_zDamping": 0.4}))
    return brain, main_camera, light, follow, follow_cam


def game_scene():
    brain, main_camera, light, follow, follow_cam = camera_rig()
    front, front_cam = vcam("VCam_Front", (0, 22, -24), (45, 0, 0), 40)
    station, station_cam = vcam("VCam_Station", (0, 14, -18), (38, 0, 0), 40,
                                comp("VirtualCameraFollow", {"_followOffset": [0, 14, -14]}), aim=True)
    opening, opening_cam = vcam("VCam_Opening3", (0, 28, -32), (41, 0, 0), 40,
                                comp("VirtualCameraFollow", {"_followOffset": [0, 28, -28]}), aim=True)
    pvp_point = obj("PVPFightCamPoint")

    player_start = obj("PlayerStart", [comp("PlayerStart")], position=[0, 0, -4])
    static_world = obj("StaticWorld", [
        comp("FixedWorld"),
        comp("NavMeshSurface", {"defaultArea": 0, "layerMask": 1, "collectObjects": 0}),
    ], [player_start])
    static_world["components"][0]["fields"] = {"_navMeshSurface": ref(static_world["components"][1])}

    tiles = tile_world()
    tiles["components"][0]["fields"] = {}

    obstacle_manager = obj("ObstacleManager", [
        comp("TileWorldObstacleManager", {"_obstacleTile": {"template": "TileObstacle"}})])

    camps, tents = tent_content.camps(obj, comp, ref, mesh, upgrader_bubble)
    # The soldier shop opens with the home tent's second level.
    tent_content.set_local_shop(tents[0], station_lock(tiles), ref)
    tent_content.write_resources(CONTENT / "resources", write_json)

    resource_manager = comp("ResourceManager")
    currency_manager = comp("CurrencyManager", {"_playerStartCoins": 30})
    managers = obj("Managers", [
        resource_manager,
        currency_manager,
        comp("CheatController"),
        comp("CameraManager", {"_brain": ref(brain), "_mapCamera": ref(follow_cam),
                               "_thirdPersonCamera": ref(station_cam),
                               "_thirdPersonIntroZombieCamera": ref(opening_cam)}),
        comp("AISpawner"),
    ])

    pools_obj, pools_proxy = effect_pools()
    items_obj, items = item_pools()
    world_manager = obj("WorldManager", [comp("WorldManager", {"_zResetPos": 0, "_trackSize": 0})])
    resource_params = [["_templatePool", ref(items[t]), "_resourceType", t, "_icon", ICONS[t]]
                       for t in (WOOD, HAY, MEAT, ROCK)]
    camera_params = [["_camera", FOLLOW, "_virtualCamera", ref(follow_cam)],
                     ["_camera", FRONT, "_virtualCamera", ref(front_cam)],
                     ["_camera", STATION, "_virtualCamera", ref(station_cam)],
                     ["_camera", OPENING_CUT_SCENE_3, "_virtualCamera", ref(opening_cam)]]
    game_manager = obj("GameManager", [comp("GameManager", {
        "_initDepends": [ref(resource_manager), ref(currency_manager), ref(pools_proxy)],
        "_playerTemplate": {"template": "Player"},
        "_staticWorld": {"ref": static_world["id"]},
        "_tileWorld": {"ref": tiles["id"]},
        "_playerStart": {"ref": player_start["id"]},
        "_playerStartTent": {"ref": tents[0]["id"]},
        "_resourceParams": resource_params,
        "_cameraParams": camera_params,
        "_PVPFormationPointTransform": {"ref": pvp_point["id"]},
        "_joystickEnabled": True,
        **TENT_AND_BATTLE_SETTINGS,
    })], [obj("FPSDisplay", active=False)])

    tutorial, arrow = tutorial_guests_and_pond(tiles)
    game_manager["components"][0]["fields"]["_ftueArrow"] = ref(arrow["components"][0])
    pickups = pickups_and_shop(tiles)
    return {"objects": [main_camera, light, follow, front, station, opening, pvp_point, managers,
                        pools_obj, items_obj, world_manager, obstacle_manager, static_world, tiles,
                         camps, game_manager, *tutorial, arrow, pickups,
                         *ropes.rope_content(CONTENT / "resources", write_json),
                         *soldiers.soldier_content(CONTENT / "resources", write_json, managers, tents)]}


# ---------------------------------------------------------------- tutorial, guests, pond

# The tutorial's markers, where its arrow points: the wrap groups' centres, the level-1
# upgrader places, the shop and the battle ground in front of Tent_1. They are empty markers,
# not the groups: the tutorial deactivates its tree when the first item is carried, and a
# group deactivated would never grow its trees back.
FTUE_MARKERS = {
    "_tree": ("FtueTrees", (-4.5, 0, 5)),
    "_stone": ("FtueRocks", (4.5, 0, 4.5)),
    "_upgradeTent": ("FtueUpgrader", (3.25, 0, -1.25)),
    "_shopPurchaseArea": ("FtueShopArea", (7, 0, 14.5)),
    "_firstBattleArea": ("FtueBattleArea", (0, 0, 14.5)),
    "_firstCaptureArea": ("FtueCaptureArea", (3.25, 0, 17.75)),
}
GUESTS_AT = (9, 0, -3)
TILL_AT = (9, 0, -5.5)
POND_TILE = (14, -7)
FISH_COUNT = 4
# Ids of their own, above the rest of the scene's, so adding them moves no other id.
TUTORIAL_FIRST_ID = 60001


def tutorial_guests_and_pond(tiles):
    global ids
    saved, ids = ids, Ids()
    ids.next = TUTORIAL_FIRST_ID
    try:
        markers = {}
        for field, (name, at) in FTUE_MARKERS.items():
            markers[field] = obj(name, position=list(at))
        ftue = obj("FtueController", [comp("FtueController", {
            field: ref(marker) for field, marker in markers.items()})])
        arrow = obj("DirectionArrow", [comp("DirectionArrow")],
                    [mesh("Shaft", "Cube", "#ffd21f", (0, 0, -0.4), (0.35, 0.15, 0.9)),
                     mesh("Head", "Cube", "#ffd21f", (0, 0, 0.35), (0.8, 0.15, 0.6),
                          rotation=(0, 45, 0))], active=False)

        guest = obj("Guests", [comp("GuestManager", {"_genericBaseGuest": {"template": "Guest"}})],
                    position=list(GUESTS_AT))
        till = obj("Till", [comp("Till"),
                            comp("BoxCollider", {"size": [3, 2, 3], "center": [0, 1, 0],
                                                 "isTrigger": True})],
                   [mesh("Counter", "Cube", "#b07a48", (0, 0.5, 0), (2, 1, 0.8))],
                   tag="Till", position=list(TILL_AT))

        fish = [obj("Fish_%d" % i, [comp("Fish")],
                    [mesh("Body", "Capsule", "#f08a3c", (0, 0, 0), (0.25, 0.25, 0.6),
                          rotation=(90, 0, 0))],
                    position=[(i - 1.5) * 1.0, 0.5, (i % 2) - 0.5])
                for i in range(FISH_COUNT)]
        water = mesh("Water", "Cube", "#3f8fd8", (0, 0.02, 0), (5, 0.04, 5))
        pond = obj("Pond", [comp("BoxCollider", {"size": [4.5, 0.8, 4.5], "center": [0, 0.6, 0],
                                                 "isTrigger": True}),
                            comp("FishArea", {"_center": [0, 0.6, 0]})],
                   [water, *fish])
        for tile_obj in tiles["children"]:
            if tile_obj["position"] == [POND_TILE[0], 0, POND_TILE[1]]:
                unlocked_id = tile_obj["components"][0]["fields"]["_unlocked"]["ref"]
                for child in tile_obj["children"]:
                    if child["id"] == unlocked_id:
                        child.setdefault("children", []).append(pond)
        return [ftue, *markers.values(), guest, till], arrow
    finally:
        ids = saved


def guest_template():
    global ids
    saved, ids = ids, Ids()
    try:
        body = mesh("Body", "Capsule", "#c05a9a", (0, 1, 0), (0.9, 1, 0.9))
        head = mesh("Head", "Sphere", "#f2cba6", (0, 2.2, 0), (0.55, 0.55, 0.55))
        hand = obj("RightHand", position=[0.6, 1.2, 0.3])
        model = obj("Model", [comp("AnimationEvents")], [body, head, hand])
        return {"object": {
            "name": "Guest", "tag": "Customer", "layer": LAYER_CHARACTERS,
            "components": [
                {"type": "CapsuleCollider",
                 "fields": {"center": [0, 1, 0], "radius": 0.5, "height": 2}},
                comp("Customer", {"_moveSpeed": 6, "_visual": ref(model),
                                  "_rightHand": ref(hand)}),
            ],
            "children": [model],
        }}
    finally:
        ids = saved


# ---------------------------------------------------------------- pickups and the soldier shop

# Resources lying on the open land at the start, so the HUD shows its slots. The first hay
# lies south of the west path, off the straight walks from the start.
PICKUPS = [
    (HAY, (-8, 0, -2.5)), (HAY, (-9, 0, 5)), (HAY, (9, 0, 5)),
    (MEAT, (4, 0, -10)), (MEAT, (-4, 0, -10)),
]
PICKUP_LOOKS = {
    HAY: ("Cube", "#e8cf5a", (0.8, 0.55, 0.8)),
    MEAT: ("Sphere", "#c8504a", (0.7, 0.6, 0.7)),
}
SHOP_TILE = (7, 14)
# On the shop tile's land, half a unit north of its centre: the soldiers it sells appear
# 7 units south, on open land.
SHOP_OFFSET = (0, 0, 0.5)
SHOP_PRICE = 4
# Ids of their own, so adding them moves no other id.
PICKUPS_FIRST_ID = 67001


def resource_pickup(resource, at):
    shape, colour, scale = PICKUP_LOOKS[resource]
    trigger = comp("SphereCollider", {"radius": 0.6, "center": [0, 0.4, 0], "isTrigger": True})
    look = mesh("Mesh", shape, colour, (0, scale[1] / 2, 0), scale, rotation=(0, 30, 0))
    return obj("%sPickup" % ("Hay" if resource == HAY else "Meat"), [
        trigger,
        comp("ResourcePickup", {"_resourceType": resource, "_collider": ref(trigger),
                                "_addToInvDelay": 0.25}),
    ], [look], position=list(at), layer=LAYER_TRIGGERS)


def world_canvas(name, size, children, position, components=()):
    return obj(name, [rect((0.5, 0.5), (0.5, 0.5), (0, 0), size), comp("Canvas", {"_renderMode": 2}),
                      *components], children, position=list(position),
               scale=[0.011, 0.011, 0.011], layer=LAYER_UI)


def soldier_shop():
    """The soldier shop: a pay-in pad with its trigger, a sign that turns after each sale,
    the price left to pay over it and a bubble that shows while the player stands in it."""
    pad = mesh("Pad", "Cube", "#c9a66b", (0, 0.02, 0), (3, 0.04, 3))
    post = mesh("Post", "Cylinder", "#8a5a2b", (0, 0.9, 0), (0.2, 0.9, 0.2))
    board = mesh("Board", "Cube", "#b07a48", (0, 1.8, 0), (1.6, 0.9, 0.12))
    helmet = mesh("Helmet", "Sphere", "#3d7be0", (0, 1.8, -0.1), (0.55, 0.45, 0.1))
    sign = obj("Sign", children=[post, board, helmet], position=[1.9, 0, 1.0])
    amount = text(str(SHOP_PRICE), 64, alignment=5)
    label = world_canvas("Cost", (200, 90), [
        ui("Plate", rect((0, 0), (1, 1), (0, 0), (0, 0)),
           [comp("Image", {"_color": SIGN_PLATE, "_raycastTarget": False})]),
        ui("Icon", rect((1, 0.5), (1, 0.5), (-50, 0), (64, 64)),
           [comp("Image", {"_sprite": ICONS[ROCK], "_raycastTarget": False,
                           "_preserveAspect": True})]),
        ui("Amount", rect((0, 0), (1, 1), (-48, 0), (-110, 0)), [amount]),
    ], (0, 0, 0), [comp("WorldLabel")])
    # A canvas's own rectangle places it on its parent, so a plain holder lifts it.
    label = obj("CostLabel", children=[label], position=[0, 3.0, 0])
    bubble_group = comp("CanvasGroup", {"_alpha": 0, "_interactable": False,
                                        "_blocksRaycasts": False})
    bubble_icon = comp("Image", {"_sprite": ICONS[ROCK], "_raycastTarget": False,
                                 "_preserveAspect": True})
    bubble_canvas = world_canvas("Canvas", (150, 150), [
        ui("Back", rect((0, 0), (1, 1), (0, 0), (0, 0)),
           [comp("Image", {"_sprite": "Icon_Joystick", "_raycastTarget": False})]),
        ui("Picture", rect((0.5, 0.5), (0.5, 0.5), (0, 0), (96, 96)), [bubble_icon]),
    ], (0, 0, 0), [bubble_group])
    bubble = comp("SpeechBubble", {"_canvasGroup": ref(bubble_group),
                                   "_spriteDisplay": ref(bubble_icon)})
    bubble_obj = obj("PurchaseBubble", [bubble], [bubble_canvas], position=[0, 4.4, 0])
    shop = comp("InfantryShop", {
        "_purchaseBubble": ref(bubble), "_infantryType": 0, "_purchaseResource": ROCK,
        "_purchaseInterval": 0.5, "_costToPurchase": SHOP_PRICE,
        "_purchaseAmountText": ref(amount), "_shopSign": {"ref": sign["id"]}})
    trigger = comp("BoxCollider", {"size": [3, 2, 3], "center": [0, 1, 0], "isTrigger": True})
    return obj("SoldierShop", [trigger, shop], [pad, sign, label, bubble_obj],
               position=list(SHOP_OFFSET), layer=LAYER_TRIGGERS)


def upgrader_bubble():
    """A tent upgrader's progress bubble: the title and level over a slider and the
    "paid/required" count. Returns the bubble's holder and the upgrader fields it fills."""
    group = comp("CanvasGroup", {"_alpha": 0, "_interactable": False, "_blocksRaycasts": False})
    fill = ui("Fill", rect((0, 0), (1, 1), (0, 0), (0, 0)),
              [comp("Image", {"_color": [0.95, 0.8, 0.2, 1], "_raycastTarget": False})])
    fill_area = ui("FillArea", rect((0, 0), (1, 1), (0, 0), (-16, -16)), children=[fill])
    slider = comp("Slider", {"_fillRect": ref(fill["components"][0]), "_interactable": False,
                             "_minValue": 0, "_maxValue": 1, "_value": 0})
    slider_obj = ui("Slider", rect((0.5, 0), (0.5, 0), (0, 62), (220, 44)), [
        comp("Image", {"_color": [0.1, 0.12, 0.18, 1], "_raycastTarget": False}), slider],
        [fill_area])
    title, value, progress = text("Lvl", 40, alignment=5), text("", 40, alignment=3), text("", 36)
    canvas = world_canvas("Canvas", (260, 150), [
        ui("Plate", rect((0, 0), (1, 1), (0, 0), (0, 0)),
           [comp("Image", {"_color": SIGN_PLATE, "_raycastTarget": False})]),
        ui("Title", rect((0, 1), (0.5, 1), (-4, -34), (0, 56)), [title]),
        ui("Value", rect((0.5, 1), (1, 1), (4, -34), (0, 56)), [value]),
        slider_obj,
        ui("Progress", rect((0.5, 0), (0.5, 0), (0, 62), (220, 44)), [progress]),
    ], (0, 0, 0), [group])
    bubble = comp("SpeechBubble", {"_canvasGroup": ref(group)})
    holder = obj("Bubble", [bubble], [canvas], position=[0, 4.2, 0])
    return holder, {"_progressBubble": ref(bubble), "_progressSlider": ref(slider),
                    "_progressFillBar": ref(fill_area), "_progressText": ref(progress),
                    "_lvlTitleText": ref(title), "_lvlValueText": ref(value)}


def unlocked_object(tiles, x, z):
    for tile_obj in tiles["children"]:
        if tile_obj["position"] == [x, 0, z]:
            unlocked_id = tile_obj["components"][0]["fields"]["_unlocked"]["ref"]
            for child in tile_obj["children"]:
                if child["id"] == unlocked_id:
                    return child
    raise RuntimeError("no tile at (%d, %d)" % (x, z))


def pickups_and_shop(tiles):
    """The pickups on the open land, and the soldier shop on its tile's land. Every tile
    also gets its land's walkable top for the navigation bake, live on locked tiles too:
    their lock obstacle carves them out until they open, so bought land can be walked on."""
    global ids
    saved, ids = ids, Ids()
    ids.next = PICKUPS_FIRST_ID
    try:
        for tile_obj in tiles["children"]:
            tile_obj["children"].append(obj("Walkable", [comp("BoxCollider", {"size": [7, 0.5, 7]})],
                                            position=[0, -0.25, 0]))
        unlocked_object(tiles, *SHOP_TILE).setdefault("children", []).append(soldier_shop())
        return obj("Pickups", children=[resource_pickup(kind, at) for kind, at in PICKUPS])
    finally:
        ids = saved


def spinning_pickup_template(name, kind, fields, colour, shape, scale, rotation):
    """A pooled coin or rock fragment: a spinning visual over a short trail."""
    global ids
    saved, ids = ids, Ids()
    try:
        visual = obj("Visual", children=[mesh("Mesh", shape, colour, (0, 0, 0), scale,
                                              rotation=rotation)], position=[0, 0.6, 0])
        trail = comp("TrailRenderer", {"_time": 0.3, "_startWidth": 0.35, "_endWidth": 0,
                                       "_colorGradient": [[0, 1, 0.9, 0.4, 0.8], [1, 1, 0.9, 0.4, 0]],
                                       "_emitting": False})
        component = comp(kind, dict(fields, _visual={"ref": visual["id"]},
                                    _trailRenderer=ref(trail)))
        return {"object": {"name": name, "components": [trail, component],
                           "children": [visual]}}
    finally:
        ids = saved


def coin_template():
    return spinning_pickup_template("Coin", "Coin", {"_multiplier": 1}, "#ffcc1a", "Cylinder",
                                    (0.8, 0.06, 0.8), (90, 0, 0))


def rock_fragment_template():
    return spinning_pickup_template(
        "RockFragment", "SpawnPickupOnStaticWorld", {"spawnItem": 1}, "#8a8a8a", "Sphere",
        (0.5, 0.4, 0.5), None)


# ---------------------------------------------------------------- the other scenes


def sound_facade_fields():
    boot = json.loads((CONTENT / "scenes" / "Boot.json").read_text())
    for o in boot["objects"]:
        for c in o.get("components", []):
            if c["type"] == "SoundFacade":
                return c["fields"]
    raise RuntimeError("no sound facade in Boot.json")


# The screens the boot scene's loader makes, in registration order; none shows on load (the
# game manager shows the HUD when play starts).
SCREEN_TEMPLATES = ["Screens/ScreenGame", "Screens/ScreenLayerEffects",
                    "Screens/ScreenOverlayFadeToBlack"]
# The flying icons of the effects layer: (pool field, template, icon sprite).
FLYING_ICONS = [("_woodPool", "Screens/FlyingWood", ICONS[WOOD]),
                ("_hayPool", "Screens/FlyingHay", ICONS[HAY]),
                ("_meatPool", "Screens/FlyingMeat", ICONS[MEAT]),
                ("_rockPool", "Screens/FlyingRock", ICONS[ROCK]),
                ("_coinPool", "Screens/FlyingCoin", ICONS[COIN])]
FLYING_ICON_COUNT = 8
# Ids of their own, so the screens move no id of the other boot jobs.
SCREENS_FIRST_ID = 50001


def screens_job():
    """The screen facade with its UI camera, event system and main canvas (which also holds
    the joystick), and the loader of the screen templates: kept across scenes."""
    global ids
    saved, ids = ids, Ids()
    ids.next = SCREENS_FIRST_ID
    try:
        # An overlay camera that no base camera stacks, so it draws nothing of its own.
        camera = comp("Camera", {"_clearFlags": 3, "_cullingMask": 1 << LAYER_UI, "_renderType": 1})
        canvas = comp("Canvas", {"_renderMode": 0})
        main_canvas = obj("MainCanvas", [
            canvas,
            comp("CanvasScaler", {"_uiScaleMode": 1, "_referenceResolution": [1080, 1920],
                                  "_matchWidthOrHeight": 0.5}),
            comp("GraphicRaycaster"),
        ], [joystick()], layer=LAYER_UI)
        loader = comp("ScreenLoader", {"screensToLoad": [
            ["screenBase", {"template": name}] for name in SCREEN_TEMPLATES]})
        return obj("2_Screens", [
            comp("ScreenFacade", {"_uiMainCanvas": ref(canvas), "_uiUICamera": ref(camera)}),
            loader,
        ], [obj("UICamera", [camera], layer=LAYER_UI), obj("EventSystem", [comp("EventSystem")]),
            main_canvas])
    finally:
        ids = saved


def effects_layer_template():
    """The HUD's layer of flying icons: a pool of each kind."""
    global ids
    saved, ids = ids, Ids()
    try:
        fields = {"_uiScreenDepth": 20, "_isLayer": True}
        pools = []
        for field, template, _ in FLYING_ICONS:
            pool = comp("TemplatePool", {"_initType": 2, "_templates": [
                [{"template": template}, FLYING_ICON_COUNT]]})
            pools.append(ui(template.split("/")[1] + "Pool", rect((0, 0), (1, 1), (0, 0), (0, 0)),
                            [pool]))
            fields[field] = ref(pool)
        return {"object": ui("ScreenLayerEffects", rect((0, 0), (1, 1), (0, 0), (0, 0)), [
            comp("Canvas", {"_overrideSorting": True}),
            comp("ScreenLayerEffects", fields),
        ], pools)}
    finally:
        ids = saved


def flying_icon_template(name, sprite):
    global ids
    saved, ids = ids, Ids()
    try:
        image = comp("Image", {"_sprite": sprite, "_raycastTarget": False, "_preserveAspect": True})
        return {"object": ui(name, rect((0.5, 0.5), (0.5, 0.5), (0, 0), (90, 90)), [
            image, comp("UIFromToMover", {"_image": ref(image)})])}
    finally:
        ids = saved


def fade_overlay_template():
    """The black overlay over every screen; transparent, it lets the input through."""
    global ids
    saved, ids = ids, Ids()
    try:
        group = comp("CanvasGroup", {"_alpha": 0, "_interactable": False, "_blocksRaycasts": False})
        return {"object": ui("ScreenOverlayFadeToBlack", rect((0, 0), (1, 1), (0, 0), (0, 0)), [
            comp("Canvas", {"_overrideSorting": True}),
            group,
            comp("ScreenOverlayFadeToBlack", {"_uiScreenDepth": 100, "_canvasGroup": ref(group)}),
        ], [ui("Black", rect((0, 0), (1, 1), (0, 0), (0, 0)),
               [comp("Image", {"_color": [0, 0, 0, 1], "_raycastTarget": False})])])}
    finally:
        ids = saved


def battle_bench_scene():
    # Its own id counter, so the other scenes' ids stay as they are.
    global ids
    saved, ids = ids, Ids()
    try:
        helpers = SimpleNamespace(obj=obj, comp=comp, ref=ref, mesh=mesh,
                                  camera_rig=camera_rig, effect_pools=effect_pools,
                                  upgrader_bubble=upgrader_bubble, FOLLOW=FOLLOW,
                                  TENT_AND_BATTLE_SETTINGS=TENT_AND_BATTLE_SETTINGS)
        return battle_bench.scene(helpers, tent_content, soldiers)
    finally:
        ids = saved


def front_end_scene():
    fidelity = comp("FidelityFacade", {"_lowFidelityQuality": "Low",
                                       "_isApplyFullLoFiQualitySettings": True})
    loader = comp("SceneLoader", {"levelName": "Game", "loadAsync": True})
    return {"objects": [obj("InitialisationFacade", [
        comp("InitialisationFacade", {"_orderByNumberPrefix": True})], [
        obj("1_Fidelity", [fidelity, comp("InitialisationProxy", {"_targetScript": ref(fidelity)})]),
        obj("1_Sound", [comp("SoundFacade", sound_facade_fields())]),
        screens_job(),
        obj("3_LoadGame", [loader, comp("InitialisationProxy", {"_targetScript": ref(loader)})]),
    ])]}


def empty_scene():
    # Forced, since "Game" was loaded before; not kept across scenes, so each stage change
    # leaves no loader behind.
    loader = comp("SceneLoader", {"levelName": "Game", "loadAsync": True,
                                  "forceLoadIfAlreadyLoaded": True, "_keepAcrossScenes": False})
    return {"objects": [obj("LoadGame", [loader, comp("InitialisationProxy",
                                                      {"_targetScript": ref(loader)})])]}


# ---------------------------------------------------------------- resources


def circle_png(rgb, size=64):
    c = (size - 1) / 2.0
    r = size / 2.0 - 1

    def pixel(x, y):
        alpha = max(0.0, min(1.0, r - ((x - c) ** 2 + (y - c) ** 2) ** 0.5 + 0.5))
        return (rgb[0], rgb[1], rgb[2], int(round(alpha * 255)))

    return rgba_png(size, size, pixel)


def player_animator():
    return {
        "parameters": [
            {"name": "MoveSpeed", "type": "Float", "default": 0},
            {"name": "IdleWaiting", "type": "Bool", "default": False},
            {"name": "InputMagnitude", "type": "Float", "default": 0},
        ],
        "layers": [{"name": "Base Layer", "defaultState": "Idle", "states": [
            {"name": "Idle", "clip": {"length": 1, "wrapMode": "Loop", "curves": [
                {"path": "Body", "property": "localScale.y", "keys": [[0, 1], [0.5, 1.03], [1, 1]]}]},
             "transitions": [{"to": "Run", "conditions": [
                 {"parameter": "MoveSpeed", "mode": "Greater", "threshold": 0.1}], "duration": 0.1}]},
            {"name": "Run", "clip": {"length": 0.4, "wrapMode": "Loop", "curves": [
                {"path": "Body", "property": "localEulerAngles.x", "keys": [[0, 8], [0.2, 12], [0.4, 8]]}]},
             "transitions": [{"to": "Idle", "conditions": [
                 {"parameter": "MoveSpeed", "mode": "Less", "threshold": 0.1}], "duration": 0.1}]},
        ]}],
    }


def dumps(value, indent=0):
    """JSON with one line for anything that fits in 100 columns."""
    flat = json.dumps(value, separators=(", ", ": "))
    if len(flat) + indent <= 100 or not isinstance(value, (list, dict)):
        return flat
    pad = " " * (indent + 1)
    if isinstance(value, list):
        items = [pad + dumps(v, indent + 1) for v in value]
        return "[\n" + ",\n".join(items) + "\n" + " " * indent + "]"
    items = [pad + json.dumps(k) + ": " + dumps(v, indent + 1) for k, v in value.items()]
    return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"


def write_json(path, data):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(dumps(data) + "\n")


def main():
    write_json(CONTENT / "scenes" / "FrontEnd.json", front_end_scene())
    write_json(CONTENT / "scenes" / "Game.json", game_scene())
    write_json(CONTENT / "scenes" / "Empty.json", empty_scene())
    write_json(CONTENT / "scenes" / "BattleBench.json", battle_bench_scene())
    write_json(CONTENT / "resources" / "Player.json", player_template())
    write_json(CONTENT / "resources" / "Guest.json", guest_template())
    write_json(CONTENT / "resources" / "Coin.json", coin_template())
    write_json(CONTENT / "resources" / "RockFragment.json", rock_fragment_template())
    write_json(CONTENT / "resources" / "TileObstacle.json", {"object": {
        "name": "TileObstacle",
        "components": [{"type": "NavMeshObstacle", "fields": {"carving": True, "size": [7, 1, 7]}}]}})
    write_json(CONTENT / "resources" / "PlayerAnimator.controller", player_animator())
    write_json(CONTENT / "resources" / "ResourceSlot.json", resource_slot_template())
    write_json(CONTENT / "resources" / "Screens" / "ScreenGame.json", hud_template())
    write_json(CONTENT / "resources" / "Screens" / "ScreenLayerEffects.json",
               effects_layer_template())
    write_json(CONTENT / "resources" / "Screens" / "ScreenOverlayFadeToBlack.json",
               fade_overlay_template())
    for _, template, sprite in FLYING_ICONS:
        write_json(CONTENT / "resources" / (template + ".json"),
                   flying_icon_template(template.split("/")[1], sprite))
    for name in EFFECTS:
        write_json(CONTENT / "resources" / (name + ".json"), effect_template(name))
    write_json(CONTENT / "resources" / "TextFeedback.json", text_feedback_template())
    for resource in ITEMS:
        write_json(CONTENT / "resources" / (ITEMS[resource][0] + ".json"), item_template(resource))
    for name, rgb in ICON_COLOURS.items():
        (CONTENT / "resources" / (name + ".png")).write_bytes(circle_png(rgb))


if __name__ == "__main__":
    main()
