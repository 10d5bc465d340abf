#pragma once

// The record layer in one include: field lists, settings, the codec and whole-text reading.
#include "platform/enums/enum.h"
#include "platform/json/codec.h"
#include "platform/json/fields.h"
#include "platform/json/record_json.h"
#include "platform/json/settings.h"
#include "platform/json/type_registry.h"
#include "platform/json/writer.h"
