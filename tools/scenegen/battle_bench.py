"""The "BattleBench" scene (imported by make_game_content.py): the battle benchmark's stage.

One flat walkable ground the size of 5 x 8 tiles, the game manager with the player, one
enemy tent whose site holds the benchmark's team, the soldier spawner and the effect pools.
The player's soldiers come from the save record the benchmark seeds. The tent stands where
the game's Tent_1 does, so both formations lie on the ground as they do in the level.
"""

TILE = 7
COLUMNS, ROWS = 5, 8
# The ground's centre: x -17.5 .. 17.5, z -24.5 .. 31.5.
GROUND_CENTRE = (0, -0.5, 3.5)
TENT = ("Tent_1", 1, (0, 0, 21), [5, 12, 19])
PLAYER_START = (0, 0, -4)
GRASS = "#6dbb4a"


def scene(h, tents, soldiers):
    """`h` holds the content helpers of make_game_content.py (obj, comp, ref, mesh, camera_rig,
    effect_pools, upgrader_bubble, the FOLLOW camera number and
    TENT_AND_BATTLE_SETTINGS); `tents` and `soldiers` are
    the camp's and the soldiers' generator modules."""
    obj, comp, ref = h.obj, h.comp, h.ref
    brain, main_camera, light, follow, follow_cam = h.camera_rig()
    pvp_point = obj("PVPFightCamPoint")

    size = [COLUMNS * TILE, 1, ROWS * TILE]
    ground = h.mesh("Ground", "Cube", GRASS, GROUND_CENTRE, size, collider=True)
    player_start = obj("PlayerStart", [comp("PlayerStart")], position=list(PLAYER_START))
    static_world = obj("StaticWorld", [
        comp("FixedWorld"),
        comp("NavMeshSurface", {"defaultArea": 0, "layerMask": 1, "collectObjects": 0}),
    ], [ground, player_start])
    static_world["components"][0]["fields"] = {"_navMeshSurface": ref(static_world["components"][1])}

    tent = tents.tent(*TENT, obj, comp, ref, h.mesh, h.upgrader_bubble)
    tent["components"].append(soldiers.bench_team_site())
    camps = obj("Camps", children=[tent], tag="Camp")

    spawner = comp("AISpawner", {"_footSoldierAITemplate": {"template": "Soldier"}})
    managers = obj("Managers", [comp("CheatController"), spawner])
    pools_obj, pools_proxy = h.effect_pools()
    game_manager = obj("GameManager", [comp("GameManager", {
        "_initDepends": [ref(pools_proxy)],
        "_playerTemplate": {"template": "Player"},
        "_staticWorld": {"ref": static_world["id"]},
        "_playerStart": {"ref": player_start["id"]},
        "_cameraParams": [["_camera", h.FOLLOW, "_virtualCamera", ref(follow_cam)]],
        "_PVPFormationPointTransform": {"ref": pvp_point["id"]},
        **h.TENT_AND_BATTLE_SETTINGS,
    })])
    return {"objects": [main_camera, light, follow, pvp_point, managers, pools_obj,
                        static_world, camps, game_manager]}
