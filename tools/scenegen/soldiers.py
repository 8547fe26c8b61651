"""The soldiers and computer teams of the "Game" scene (imported by make_game_content.py).

Writes the "Soldier" template with its three animator controllers, the "Splat" effect and
the computer teams' data assets under data/pvp/. In the scene it
gives the soldier spawner its template and puts a team site on the enemy tents. Whatever
it adds to the scene takes ids of its own, so no other id moves.
"""

from nodes import Ids as _Ids, comp as _comp, mesh as _mesh, node as _node, ref as _ref

FIRST_ID = 80001
# The benchmark scene's team site numbers its own ids from here.
BENCH_SITE_ID = 89001
LAYER_CHARACTERS = 8
FOOT_SOLDIER, HORSEBACK, ANIMAL = 0, 1, 2

BLUE = "#3373f2"      # 0.20, 0.45, 0.95
SKIN = "#f2cca6"      # 0.95, 0.80, 0.65
BROWN = "#7a5230"
GREY = "#808085"
OUTFITS = (("Blue", "#3373f2"), ("Red", "#d93333"), ("Yellow", "#f2d926"))

# Team definitions: asset, leader name, colour, composition, and the tent whose site
# offers it (None: the benchmark's only).
TEAMS = [
    ("Team_Brannoc", "Brannoc", (0.85, 0.20, 0.20), [(FOOT_SOLDIER, 2)], 1),
    ("Team_Tessiva", "Tessiva", (0.95, 0.55, 0.10), [(FOOT_SOLDIER, 2), (ANIMAL, 1)], 1),
    ("Team_Odrin", "Odrin", (0.80, 0.25, 0.65), [(FOOT_SOLDIER, 4)], 1),
    ("Team_Quillon", "Quillon", (0.95, 0.85, 0.15), [(FOOT_SOLDIER, 3)], 2),
    ("Team_Havrel", "Havrel", (0.50, 0.30, 0.85), [(HORSEBACK, 2), (FOOT_SOLDIER, 2)], 2),
    ("Team_Sorrin", "Sorrin", (0.60, 0.08, 0.20), [(FOOT_SOLDIER, 5)], 2),
    ("Team_Tamblin", "Tamblin", (0.75, 0.40, 0.15), [(FOOT_SOLDIER, 9)], None),
]
TEAM_DIR = "data/pvp/"
# Battles are fought in front of an enemy tent, towards -z.
FIGHT_DIR = [0, 0, -1]


def _particles(ids, name, colour, count, life, size, speed, gravity, **extra):
    return _node(ids, name, [_comp(ids, "ParticleSystem", {
        "_duration": life, "_looping": False, "_playOnAwake": True, "_startLifetime": life,
        "_startSpeed": speed, "_startSpeedMax": speed * 2, "_startSize": size,
        "_startColor": list(colour), "_gravityModifier": gravity, "_maxParticles": count,
        "_bursts": [[0, count, 1, 0]], "_shape": 0, "_randomSeed": 5,
        "_autoRandomSeed": False})], **extra)


# ---------------------------------------------------------------- animator controllers

def _clip(length, curves, loop=True):
    return {"length": length, "wrapMode": "Loop" if loop else "Once",
            "curves": [{"path": p, "property": prop, "keys": keys} for p, prop, keys in curves]}


def _to(state, parameter, mode, threshold=None, duration=0.1):
    condition = {"parameter": parameter, "mode": mode}
    if threshold is not None:
        condition["threshold"] = threshold
    return {"to": state, "conditions": [condition], "duration": duration}


def soldier_animator(body):
    """The soldier's states and values; clips move the primitive parts of `body`."""
    bob = [(body, "localScale.y", [[0, 1], [0.5, 1.04], [1, 1]])]
    lean = [(body, "localEulerAngles.x", [[0, 8], [0.15, 14], [0.3, 8]])]
    fall = [(body, "localEulerAngles.x", [[0, 0], [0.4, -85]])]
    swing = [(body, "localEulerAngles.z", [[0, 0], [0.15, 12], [0.3, 0]])]
    jump = [(body, "localPosition.y", [[0, 1], [0.25, 1.5], [0.5, 1]])]
    back_to_idle = [{"to": "Idle", "hasExitTime": True, "exitTime": 1, "duration": 0.1}]
    def once(name, length, curves):
        return {"name": name, "clip": _clip(length, curves, loop=False),
                "transitions": back_to_idle}
    states = [
        {"name": "Idle", "clip": _clip(1, bob), "transitions": [
            _to("Run", "MoveSpeed", "Greater", 0.1), _to("Run", "MoveSpeed", "Less", -0.1),
            _to("IdleWithGun", "IsIdleWithGun", "If")]},
        {"name": "Run", "clip": _clip(0.3, lean), "transitions": [
            _to("Idle", "MoveSpeed", "Less", 0.1)]},
        {"name": "IdleWithGun", "clip": _clip(1, bob), "transitions": [
            _to("Throw", "IsAttackingWithGun", "If"), _to("Idle", "IsIdleWithGun", "IfNot")]},
        {"name": "Throw", "clip": _clip(0.3, swing), "transitions": [
            _to("IdleWithGun", "IsAttackingWithGun", "IfNot")]},
        once("Spawn", 0.75, jump),
        once("Hit", 0.3, swing),
        {"name": "Death", "clip": _clip(0.4, fall, loop=False)},
        once("Cheer", 0.5, jump),
        once("Bite", 0.3, lean),
        *[once(name, 0.4, swing) for name in ("Attack_Kick_1", "Attack_Kick_2", "Attack_Punch_1",
                                              "Attack_Punch_2", "Attack_Punch_3",
                                              "Attack_Punch_4")],
    ]
    any_state = [
        {"to": "Hit", "conditions": [{"parameter": "TakeDamage", "mode": "If"}], "duration": 0.05},
        {"to": "Death", "conditions": [{"parameter": "Die", "mode": "If"}], "duration": 0.05},
        {"to": "Cheer", "conditions": [{"parameter": "CheerOneHand", "mode": "If"}],
         "duration": 0.05},
        {"to": "Bite", "conditions": [{"parameter": "MeleeAttack", "mode": "If"}],
         "duration": 0.05},
    ]
    return {
        "parameters": [
            {"name": "MoveSpeed", "type": "Float", "default": 0},
            {"name": "TakeDamage", "type": "Trigger"},
            {"name": "Die", "type": "Trigger"},
            {"name": "CheerOneHand", "type": "Trigger"},
            {"name": "MeleeAttack", "type": "Trigger"},
            {"name": "IsIdleWithGun", "type": "Bool", "default": False},
            {"name": "IsAttackingWithGun", "type": "Bool", "default": False},
        ],
        "layers": [{"name": "Base Layer", "defaultState": "Idle", "states": states,
                    "anyState": any_state}],
    }


CONTROLLERS = {"SoldierFoot": "Human/Body", "SoldierHorse": "Horseback/Horse",
               "SoldierAnimal": "Animal/Body"}


# ---------------------------------------------------------------- templates

def soldier_template():
    ids = _Ids(1)
    body = _mesh(ids, "Body", "Capsule", BLUE, (0, 1, 0), (0.8, 0.9, 0.8))
    head = _mesh(ids, "Head", "Sphere", SKIN, (0, 2.0, 0), (0.5, 0.5, 0.5))
    human = _node(ids, "Human", [_comp(ids, "Animator", {"_controller": "SoldierFoot"})],
                  [body, head])
    gun = _mesh(ids, "Gun", "Cylinder", BROWN, (0.45, 1.2, 0.3), (0.12, 0.35, 0.12), active=False)
    rock = _mesh(ids, "Rock", "Sphere", GREY, (0, 0.82, 0), (0.4, 0.4, 0.4), active=False)

    def outfits(y):
        return [_mesh(ids, name, "Cube", colour, (0, y, 0), (0.9, 0.2, 1.3), active=False)
                for name, colour in OUTFITS]
    horse = _mesh(ids, "Horse", "Cube", BROWN, (0, 0.9, 0), (0.8, 0.8, 1.8))
    rider = _mesh(ids, "Rider", "Capsule", BLUE, (0, 2.0, 0), (0.6, 0.6, 0.6))
    horse_outfits = outfits(1.35)
    horseback = _node(ids, "Horseback",
                      [_comp(ids, "Animator", {"_controller": "SoldierHorse"})],
                      [horse, rider, *horse_outfits], active=False)
    dog_body = _mesh(ids, "Body", "Cube", BROWN, (0, 0.5, 0), (0.5, 0.45, 1.0))
    dog_head = _mesh(ids, "Head", "Sphere", BROWN, (0, 0.85, 0.55), (0.45, 0.45, 0.45))
    animal_outfits = outfits(0.8)
    animal = _node(ids, "Animal", [_comp(ids, "Animator", {"_controller": "SoldierAnimal"})],
                   [dog_body, dog_head, *animal_outfits], active=False)
    trail = _node(ids, "Trail", [_comp(ids, "TrailRenderer", {"_time": 0.25,
                                                              "_startWidth": 0.3})],
                  position=[0, 0.3, 0])
    bubble = _node(ids, "Bubble", position=[0, 3, 0])
    probe = _node(ids, "SearchProbe")
    blood = _particles(ids, "Blood", (0, 0.7, 0.7, 1), 12, 0.8, 0.2, 2, 1, position=[0, 1, 0])
    debug = _mesh(ids, "DebugSphere", "Sphere", "#ff00ff", (0, 3, 0), (0.3, 0.3, 0.3),
                  active=False)
    agent = _comp(ids, "NavMeshAgent", {"radius": 0.5, "height": 1.8, "speed": 18,
                                        "acceleration": 60, "angularSpeed": 720,
                                        "baseOffset": 0, "areaMask": 1})
    mover = _comp(ids, "MovementAI", {"_navAgent": _ref(agent), "_animator": _ref(human["components"][0])})
    first_renderer = lambda node: _ref(node["components"][1])
    soldier = _comp(ids, "BattleAI", {
        "takeDamageSplatFXTemplate": {"template": "Splat"},
        "_humanObj": _ref(human), "_animalObj": _ref(animal), "_calvaryRiderObj": _ref(horseback),
        "_calvaryAnimator": _ref(horseback["components"][0]),
        "_calvaryBlueOutfitObj": _ref(horse_outfits[0]),
        "_calvaryRedOutfitObj": _ref(horse_outfits[1]),
        "_calvaryYellowOutfitObj": _ref(horse_outfits[2]),
        "_animalAnimator": _ref(animal["components"][0]),
        "_animalBlueOutfitObj": _ref(animal_outfits[0]),
        "_animalRedOutfitObj": _ref(animal_outfits[1]),
        "_animalYellowOutfitObj": _ref(animal_outfits[2]),
        "_footSoliderRender": first_renderer(body),
        "_calvarySoliderRender": first_renderer(rider),
        "_movementAi": _ref(mover), "_navMeshAgent": _ref(agent),
        "_debugSphereRend": first_renderer(debug),
        "_animator": _ref(human["components"][0]),
        "_searchTransform": _ref(probe), "_rockObj": _ref(rock), "_gunInHand": _ref(gun),
        "_trailRender": _ref(trail["components"][0]), "_followerColoredBlood": _ref(blood),
        "_infantryType": FOOT_SOLDIER,
    })
    return {"object": {
        "name": "Soldier", "layer": LAYER_CHARACTERS,
        "components": [agent, mover, soldier],
        "children": [human, gun, rock, horseback, animal, trail, bubble, probe, blood, debug],
    }}


def splat_template():
    ids = _Ids(1)
    liquid = _particles(ids, "Particle System", (0, 1, 1, 1), 20, 0.6, 0.2, 4, 1.5)
    puddle = _particles(ids, "Puddle", (0, 1, 1, 1), 1, 2.5, 1.2, 0, 0)
    return {"object": {"name": "Splat", "children": [liquid, puddle]}}


def team_asset(player_name, colour, composition):
    return {"type": "FakePlayerData", "fields": {
        "playerColor": [*colour, 1],
        "_FollowerGroupComposition": [["_type", kind, "_amount", amount]
                                      for kind, amount in composition],
        "playerName": player_name}}


# ---------------------------------------------------------------- the scene's part

def soldier_content(resources, write_json, managers, tents):
    """Writes the templates and assets; gives the spawner on `managers` its template and
    each enemy tent of `tents` its team site. The scene gets no new root object."""
    write_json(resources / "Soldier.json", soldier_template())
    write_json(resources / "Splat.json", splat_template())
    for name, path in CONTROLLERS.items():
        write_json(resources / (name + ".controller"), soldier_animator(path.split("/")[1]))
    for asset, player_name, colour, composition, _ in TEAMS:
        write_json(resources / (TEAM_DIR + asset + ".json"),
                   team_asset(player_name, colour, composition))

    for component in managers["components"]:
        if component["type"] == "AISpawner":
            component.setdefault("fields", {})["_footSoldierAITemplate"] = {"template": "Soldier"}
    ids = _Ids(FIRST_ID)
    for number, tent in enumerate(tents):
        teams = [{"resource": TEAM_DIR + a} for a, _, _, _, at in TEAMS if at == number]
        if not teams:
            continue
        # Tent_2 stands on level-locked land whose ground is not walkable yet: its team
        # waits until the level that opens it.
        site = _comp(ids, "PVPTeamSpawner", {"_teamDatas": teams, "_spawnerEnabled": number != 2})
        tent.setdefault("components", []).append(site)
        # The tent finds its site among its own components.
        for component in tent["components"]:
            if component["type"] == "Tent":
                component.setdefault("fields", {}).setdefault("_fightDirOffset", FIGHT_DIR)
    return []


def bench_team_site():
    """The team site of the "BattleBench" scene's tent: the teams that no level tent offers."""
    teams = [{"resource": TEAM_DIR + a} for a, _, _, _, at in TEAMS if at is None]
    return _comp(_Ids(BENCH_SITE_ID), "PVPTeamSpawner",
                 {"_teamDatas": teams, "_spawnerEnabled": True})
