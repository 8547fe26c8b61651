"""The tent's rope and the wrap groups of the "Game" scene (imported by make_game_content.py).

Writes the "TentRope" template, the "RopeMat" material with its stripe texture, and gives
the scene its five wrap groups: four trees or four rocks each, on a square around the
group's centre. The groups take ids of their own, so adding them moves no other id.
"""

from nodes import Ids as _Ids, comp as _comp, mesh as _mesh, node as _node, ref as _ref
from png import rgba_png

WOOD, ROCK = 0, 4
LAYER_WRAPPABLES = 11
# Layers the rope collides with: 0 (ground, props, tent bodies) and the wrappables.
ROPE_LAYERS = (1 << 0) | (1 << LAYER_WRAPPABLES)
FIRST_ID = 70001

WRAP_GROUPS = [
    ("TutorialTrees", WOOD, (-4.5, 0, 5)),
    ("TutorialRocks", ROCK, (4.5, 0, 4.5)),
    ("Trees_B", WOOD, (-4.5, 0, 22.5)),
    ("Rocks_B", ROCK, (4.5, 0, 23.5)),
    ("Trees_C", WOOD, (-9.5, 0, 20)),
]
# Members on a square of side 1.7 round the centre.
MEMBER_OFFSETS = [(-0.85, 0, -0.85), (0.85, 0, -0.85), (0.85, 0, 0.85), (-0.85, 0, 0.85)]
RESPAWN_DELAY = 6

BEIGE = (217, 191, 140)   # 0.85, 0.75, 0.55
BROWN = (140, 102, 64)    # 0.55, 0.40, 0.25
TRUNK = "#734d26"         # 0.45, 0.30, 0.15
CROWN = "#339940"         # 0.20, 0.60, 0.25
ROCK_GREY = "#808085"     # 0.50, 0.50, 0.52


def tent_rope_template():
    ids = _Ids(1)
    front = _node(ids, "FrontEnd", position=[0, 0.5, -1.6])
    back = _node(ids, "BackEnd", position=[0, 0.5, -3])
    solver = _comp(ids, "RopeSolver", {"gravity": [0, -9.81, 0], "damping": 0.2,
                                      "iterations": 8, "collisionMargin": 0.3,
                                      "collisionLayers": ROPE_LAYERS})
    solver_obj = _node(ids, "RopeSolver", [solver])
    builder = _comp(ids, "RopeBetweenTwoPoints", {
        "start": _ref(front), "end": _ref(back), "solver": _ref(solver),
        "_ropeMaterialSource": {"resource": "RopeMat"}})
    builder_obj = _node(ids, "Builder", [builder, _comp(ids, "RopeIgnoreLayerResetter")])
    rope = _comp(ids, "Rope", {"FrontEnd": _ref(front), "BackEnd": _ref(back),
                              "_ropeMaker": _ref(builder)})
    return {"object": {"name": "TentRope", "components": [rope],
                       "children": [front, back, solver_obj, builder_obj]}}


def rope_material():
    return {"type": "Material", "fields": {"_shader": "Unlit/Texture", "_color": [1, 1, 1, 1],
                                           "_mainTexture": "RopeStripes"}}


def stripe_png(width=16, height=64):
    """Diagonal beige and brown bands that tile both ways; u (the width) runs along the rope."""
    def pixel(x, y):
        band = ((x + y * width // height) // (width // 2)) % 2
        return (*(BEIGE if band == 0 else BROWN), 255)

    return rgba_png(width, height, pixel)


def _tree(ids, name, offset):
    trunk = _mesh(ids, "Trunk", "Cylinder", TRUNK, (0, 0.8, 0), (0.5, 0.8, 0.5))
    crown = _mesh(ids, "Crown", "Cone", CROWN, (0, 2.7, 0), (2, 2.2, 2))
    visual = _node(ids, "Visual", [_comp(ids, "CapsuleCollider",
                                         {"center": [0, 1.5, 0], "radius": 0.4, "height": 3})],
                   [trunk, crown], layer=LAYER_WRAPPABLES)
    member = _comp(ids, "WrappableObj", {"_dropResource": WOOD, "_respawnDelay": RESPAWN_DELAY,
                                        "_visual": _ref(visual)})
    return _node(ids, name, [member], [visual], position=list(offset), layer=LAYER_WRAPPABLES)


def _rock(ids, name, offset):
    big = _mesh(ids, "Stone", "Sphere", ROCK_GREY, (0, 0.6, 0), (1.4, 1.4, 1.4))
    small = _mesh(ids, "Pebble", "Sphere", ROCK_GREY, (0.6, 0.35, 0.3), (0.9, 0.9, 0.9))
    visual = _node(ids, "Visual", [_comp(ids, "SphereCollider",
                                         {"center": [0, 0.6, 0], "radius": 0.7})],
                   [big, small], layer=LAYER_WRAPPABLES)
    member = _comp(ids, "WrappableObj", {"_dropResource": ROCK, "_respawnDelay": RESPAWN_DELAY,
                                        "_visual": _ref(visual)})
    # The breakable part sits on the root, away from the collider, so only the capture's
    # landing shatters it, never the player walking into it.
    return _node(ids, name, [member, _comp(ids, "Destructable")], [visual],
                 position=list(offset), layer=LAYER_WRAPPABLES)


def wrap_groups():
    ids = _Ids(FIRST_ID)
    groups = []
    for name, resource, centre in WRAP_GROUPS:
        make, kind = (_tree, "Tree") if resource == WOOD else (_rock, "Rock")
        members = [make(ids, "%s_%d" % (kind, i), offset) for i, offset in enumerate(MEMBER_OFFSETS)]
        groups.append(_node(ids, name, [_comp(ids, "WrappableGroup")], members,
                            position=list(centre)))
    return groups


def rope_content(resources, write_json):
    """Writes the rope's resources; answers the scene's wrap groups."""
    write_json(resources / "TentRope.json", tent_rope_template())
    write_json(resources / "RopeMat.json", rope_material())
    (resources / "RopeStripes.png").write_bytes(stripe_png())
    return wrap_groups()
