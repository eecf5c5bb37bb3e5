#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <vector>

#include "support/working_directory.hpp"
#include "vexomeme/vexo_db.hpp"

namespace vexo::testing {

// A store folder in a fresh working directory.
class VexoDBTest : public ::testing::Test {
protected:
    VexoDBTest() { std::filesystem::create_directories(store); }

    // Every item of the store, in key order.
    std::vector<VexoDB::DataItem> everything() {
        VexoDB db(store);
        db.begin();
        std::vector<VexoDB::DataItem> items;
        db.selectData([&](const VexoDB::DataItem& item) {
            items.push_back(item);
            return true;
        });
        db.rollback();
        return items;
    }

    void put(const std::vector<VexoDB::DataItem>& items) {
        VexoDB db(store);
        db.begin();
        for (const auto& item : items) db.insertData(item);
        db.commit();
    }

    TemporaryWorkingDirectory directory;
    std::filesystem::path store = directory.path() / "store";
};

// The error a call throws; fails the test when it throws nothing.
inline VexoDBError thrown(const std::function<void()>& call) {
    try {
        call();
    } catch (const VexoDBError& error) {
        return error;
    }
    ADD_FAILURE() << "nothing thrown";
    return VexoDBError::general(0, "");
}

} // namespace vexo::testing
