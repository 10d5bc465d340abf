#pragma once

// The stage-event pool tables by name, for holders that need no more than the name: each is a
// specialisation of one of two templates, so a class declaration cannot stand for it.
namespace Game::Config {

template <class Record>
class UnstableSourcePoolConfig;
template <class Record>
class PoolByStageRangeConfig;

struct StageEventPoolRecord;
struct StageEventGroupPoolRecord;
struct FortuneTypePoolRecord;
struct StageEventPoolByStageRangeRecord;
struct StageEventGroupPoolByStageRangeRecord;
struct FortuneTypePoolByStageRangeRecord;

using StageEventPoolConfig = UnstableSourcePoolConfig<StageEventPoolRecord>;
using StageEventGroupPoolConfig = UnstableSourcePoolConfig<StageEventGroupPoolRecord>;
using FortuneTypePoolConfig = UnstableSourcePoolConfig<FortuneTypePoolRecord>;
using StageEventPoolByStageRangeConfig = PoolByStageRangeConfig<StageEventPoolByStageRangeRecord>;
using StageEventGroupPoolByStageRangeConfig = PoolByStageRangeConfig<StageEventGroupPoolByStageRangeRecord>;
using FortuneTypePoolByStageRangeConfig = PoolByStageRangeConfig<FortuneTypePoolByStageRangeRecord>;

}  // namespace Game::Config
