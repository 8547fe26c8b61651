/*
 * Defines the kinds of tile a spawner can offer and the tile types it can hold. Each enumeration
 * is paired with an EnumTable specialization that ties its values to text names, so a new
 * enumerator also needs a row there and a larger array size.
 */
#pragma once

#include <array>
#include <cstdint>

#include "platform/core/EnumTable.h"

// The tile spawner's enumerations, outside the spawner so tiles hold them by value.
enum class TileSpawnerSpawnType : std::int32_t {
    None = 0,
    Movement = 1,
    Defence = 2,
    Collection = 3,
    // These values are not bit flags: Movement | Defence would be 1 | 2 = 3, which is Collection.
    // All is therefore a value of its own that TileSpawner::ChooseTileTypes tests for separately.
    All = 4
};

enum class TileSpawnerTileType : std::int32_t {
    // The starting value of the spawner's three tile type fields.
    Blank = 0,
    Wheel = 1,
    Armory = 2,
    Claw = 3,
    JetEngine = 4,
    HPDTrap = 5,
    LeafPile = 6,
    Magnet = 7,
    Treadmill = 8,
    Tree = 9
};

// The specialization has to be visible before any code uses the table for this enumeration.
template <>
struct platform::EnumTable<TileSpawnerSpawnType> {
    using E = TileSpawnerSpawnType;
    static constexpr std::array<EnumEntry<E>, 5> entries{{{E::None, "None"},
                                                          {E::Movement, "Movement"},
                                                          {E::Defence, "Defence"},
                                                          {E::Collection, "Collection"},
                                                          {E::All, "All"}}};
};

template <>
struct platform::EnumTable<TileSpawnerTileType> {
    using E = TileSpawnerTileType;
    static constexpr std::array<EnumEntry<E>, 10> entries{{{E::Blank, "Blank"},
                                                           {E::Wheel, "Wheel"},
                                                           {E::Armory, "Armory"},
                                                           {E::Claw, "Claw"},
                                                           {E::JetEngine, "JetEngine"},
                                                           {E::HPDTrap, "HPDTrap"},
                                                           {E::LeafPile, "LeafPile"},
                                                           {E::Magnet, "Magnet"},
                                                           {E::Treadmill, "Treadmill"},
                                                           {E::Tree, "Tree"}}};
};
