#pragma once

#include <array>

#include "config/binding/binder.h"

namespace Game::Config {

using Quendar::Core::TypeBinder::BindingKey;

// Enemy intents by id; "default" serves any intent the data does not bind.
// One row a line, as a table reads.
// clang-format off
inline constexpr std::array<BindingKey, 43> kIntentKeys{{
    {"101", "Intent_101"},
    {"102", "Intent_102"},
    {"103", "Intent_103"},
    {"104", "Intent_104"},
    {"105", "Intent_105"},
    {"106", "Intent_106"},
    {"107", "Intent_107"},
    {"108", "Intent_108"},
    {"109", "Intent_109"},
    {"110", "Intent_110"},
    {"111", "Intent_111"},
    {"112", "Intent_112"},
    {"113", "Intent_113"},
    {"114", "Intent_114"},
    {"115", "Intent_115"},
    {"116", "Intent_116"},
    {"117", "Intent_117"},
    {"118", "Intent_118"},
    {"119", "Intent_119"},
    {"120", "Intent_120"},
    {"121", "Intent_121"},
    {"122", "Intent_122"},
    {"123", "Intent_123"},
    {"124", "Intent_124"},
    {"125", "Intent_125"},
    {"126", "Intent_126"},
    {"127", "Intent_127"},
    {"128", "Intent_128"},
    {"129", "Intent_129"},
    {"130", "Intent_130"},
    {"131", "Intent_131"},
    {"132", "Intent_132"},
    {"133", "Intent_133"},
    {"134", "Intent_134"},
    {"135", "Intent_135"},
    {"136", "Intent_136"},
    {"138", "Intent_138"},
    {"139", "Intent_139"},
    {"140", "Intent_140"},
    {"141", "Intent_141"},
    {"142", "Intent_142"},
    {"145", "Intent_145"},
    {"default", "Intent_Default"},
}};
// clang-format on

}  // namespace Game::Config
