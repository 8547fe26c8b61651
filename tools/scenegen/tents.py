"""The camp of the "Game" scene: three tents with their bodies, level visuals, circles,
item holders and upgraders. The team sites of the two enemy tents come from soldiers.py.

make_game_content.py calls camps() with its object helpers, so that the ids stay one
sequence over the scene.
"""

import math

from png import rgba_png

LAYER_TRIGGERS = 9

ENEMY_RED = "#cc2626"
GREY = "#8c8c8c"
CANVAS = "#ebe0cc"
PLAYER_BLUE = "#3373f2"
ENEMY_AREA = "#cc262640"
PLAYER_AREA = "#3373f240"
UPGRADER_YELLOW = "#f2cc33"

# Name, ID, position, upgrader requirements (entry 0: the capture).
TENTS = [
    ("Tent_0", 0, (0, 0, 2), [0, 7, 15]),
    ("Tent_1", 1, (0, 0, 21), [5, 12, 19]),
    ("Tent_2", 2, (-14, 0, 21), [7, 15, 23]),
]
# The circle's dotted perimeter: one white ring texture, tinted per owner.
DOTS_TEXTURE = "TentDots"
DOTS_ENEMY = {"resource": "TentDotsEnemy"}
DOTS_PLAYER = {"resource": "TentDotsPlayer"}
DOT_COUNT = 24

# Tops of the player's tents at levels 1 to 3 stand at the tent height the code uses.
LEVEL_HEIGHTS = [1.75, 5.75, 8.75]


def level_visual(h, level, mesh, obj):
    """A blue-trimmed tent whose top stands at height h."""
    parts = [mesh("Canvas", "Cone", CANVAS, (0, h * 0.5, 0), (3 + level, h, 3 + level)),
             mesh("Trim", "Cylinder", PLAYER_BLUE, (0, 0.3, 0), (3.2 + level, 0.3, 3.2 + level))]
    if level >= 2:
        parts.append(mesh("Banner", "Cylinder", PLAYER_BLUE, (1.2, h * 0.5, 0), (0.1, h * 0.5, 0.1)))
    return obj("Lvl%d" % level, children=parts, active=False, position=[0, 0, 0])


def tent(name, number, position, prices, obj, comp, ref, mesh, bubble):
    trim = mesh("BodyMesh", "Cylinder", ENEMY_RED, (0, 0.3, 0), (3.2, 0.3, 3.2))
    body = obj("EnemyBody", [comp("CapsuleCollider", {"radius": 1.5, "height": 3})],
               [mesh("Canvas", "Cone", CANVAS, (0, 0.9, 0), (3, 1.8, 3)), trim], layer=0)
    visuals = [level_visual(h, i + 1, mesh, obj) for i, h in enumerate(LEVEL_HEIGHTS)]
    # The circle's effect is scaled by up to 11.4 on every axis, so its discs stay thin and
    # low enough to lie under the upgrader's circle. The dotted perimeter is the 10-unit plane
    # scaled to the circle's unit diameter, textured with a ring of dots.
    area = mesh("Area", "Cylinder", ENEMY_AREA, (0, 0.003, 0), (1, 0.0005, 1))
    dots = mesh("Dots", "Plane", DOTS_ENEMY, (0, 0.004, 0), (0.1, 1, 0.1))
    circle_fx = obj("CircleFX", children=[area, dots])
    items = obj("Items", position=[-2, 0, -1])
    circle = mesh("Circle", "Cylinder", UPGRADER_YELLOW, (0, 0.06, 0), (3, 0.01, 3))
    progress, progress_fields = bubble()
    upgrader_comp = comp("TentUpgrader", {"_upgradeResourceSrc": 0,
                                          "_resourceRequiredForLvl": prices,
                                          "_circle": ref(circle), **progress_fields})
    upgrader = obj("Upgrader", [upgrader_comp,
                                comp("SphereCollider", {"isTrigger": True, "radius": 1.5})],
                   [circle, progress], layer=LAYER_TRIGGERS)
    trigger = comp("SphereCollider", {"isTrigger": True, "radius": 4.5})
    fields = {
        "ID": number,
        "_items": ref(items),
        "_tentHeight": 1.75,
        "_tentVisualByLvl": [ref(v) for v in visuals],
        "_mainTentMeshRend": ref(trim["components"][1]),
        "_radiusSphereMeshRend": ref(area["components"][1]),
        "_dottedRadiusMeshRend": ref(dots["components"][1]),
        "_greyscaleTentMaterial": GREY,
        "_playerTentSphereMaterial": PLAYER_AREA,
        "_playerTentDottedPerimeterMaterial": DOTS_PLAYER,
        "_ropeAreaRadiusFX": ref(circle_fx),
        "_triggerSphere": ref(trigger),
        "_fightDirOffset": [0, 0, -1],
        "_tentRopeTemplate": {"template": "TentRope"},
    }
    return obj(name, [comp("Tent", fields), trigger], [body, *visuals, circle_fx, items, upgrader],
               tag="Tent", layer=LAYER_TRIGGERS, position=list(position))


def camps(obj, comp, ref, mesh, bubble):
    """The "Camps" parent (its tag is part of the tent keys) and its tents, Tent_0 first.
    bubble() makes an upgrader's progress bubble and the upgrader fields that point into it."""
    tents = [tent(*row, obj, comp, ref, mesh, bubble) for row in TENTS]
    return obj("Camps", children=tents, tag="Camp"), tents


def dotted_ring_png(size=128):
    """White dots on a ring at the edge of the square, clear elsewhere."""
    ring = size * 0.46
    dot = size * 0.022
    centres = [(size / 2 + ring * math.cos(2 * math.pi * i / DOT_COUNT),
                size / 2 + ring * math.sin(2 * math.pi * i / DOT_COUNT)) for i in range(DOT_COUNT)]

    def pixel(x, y):
        d = min(math.hypot(x + 0.5 - cx, y + 0.5 - cy) for cx, cy in centres)
        return (255, 255, 255, int(round(max(0.0, min(1.0, dot - d + 0.5)) * 255)))

    return rgba_png(size, size, pixel)


def write_resources(resources, write_json):
    """The dotted perimeter's texture and its enemy and player materials."""
    (resources / (DOTS_TEXTURE + ".png")).write_bytes(dotted_ring_png())
    for name, colour in (("TentDotsEnemy", [0.80, 0.15, 0.15, 1]),
                         ("TentDotsPlayer", [0.20, 0.45, 0.95, 1])):
        write_json(resources / (name + ".json"),
                   {"type": "Material", "fields": {"_shader": "Transparent", "_color": colour,
                                                   "_mainTexture": DOTS_TEXTURE}})
