#pragma once
// The sample map's world, ground and attribute grid read from the writer's
// bytes into a world's resources, under the names the world asks for.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "sample-world/sample_map.h"
#include "world_fixture.h"

inline void AddSampleMapResources(FakeWorldNeighbours& neighbours, CWeatherMgr& light) {
    for (const sampleworld::MapFile& file : sampleworld::SampleMapFiles()) {
        const std::string name = file.archiveName.substr(file.archiveName.find('\\') + 1);
        std::unique_ptr<CRes> res;
        if (name.ends_with(".rsw")) {
            auto world = std::make_unique<C3dWorldRes>(light);
            ASSERT_TRUE(world->ReadFrom(file.bytes.data(), file.bytes.size()));
            res = std::move(world);
        } else if (name.ends_with(".gat")) {
            auto grid = std::make_unique<C3dAttr>();
            ASSERT_TRUE(grid->ReadFrom(file.bytes.data(), file.bytes.size()));
            res = std::move(grid);
        } else {
            auto ground = std::make_unique<CGndRes>();
            ASSERT_TRUE(ground->ReadFrom(file.bytes));
            res = std::move(ground);
        }
        neighbours.resources[name] = std::move(res);
    }
}
