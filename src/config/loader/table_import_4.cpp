/*
 * Expands the shard macro for 4, which defines the ShardImporter<4> specialisation.
 */
#include "config/loader/table_import_impl.h"

GAME_CONFIG_IMPORT_SHARD(4)
