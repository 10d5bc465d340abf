#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "config/records/serializer_type.h"

namespace Game::Config::Testing {

// The shipped file of an asset path ("Configuration/Stamina"), CSV or JSON.
inline std::string ShippedText(const std::string& assetPath, SerializerType type) {
    std::string path = std::string(CLAWRUN_SOURCE_DIR) + "/data/" + assetPath +
                       (type == SerializerType::Csv ? ".csv" : ".json");
    std::ifstream in(path, std::ios::binary);
    if (!in) ADD_FAILURE() << "cannot open " << path;
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Imports the shipped file into `table` and expects no whole-file failure and no cell error.
template <class Table>
void ImportShipped(Table& table, const std::string& assetPath, SerializerType type = SerializerType::Csv) {
    table.serializerType = type;
    table.SetAssetPath(assetPath);
    auto result = table.TryImport(ShippedText(assetPath, type));
    ASSERT_FALSE(result.IsErr()) << *result.Message;
    for (const auto& e : result.Value.CellErrors)
        ADD_FAILURE() << assetPath << " row " << e.Row << " column " << e.Column << " (" << e.Field
                      << "): " << e.Message;
    EXPECT_GT(result.Value.Records, 0u) << assetPath;
}

}  // namespace Game::Config::Testing
