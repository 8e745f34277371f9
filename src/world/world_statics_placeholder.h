#pragma once
// Stand-ins for the world's long-lived lists until the 3D world is built:
// the models waiting for the model-loading thread, the root of the
// actor-picking quad tree and the shared path finder. Each exists and is
// empty.
#include <array>
#include <memory>
#include <string>
#include <vector>

class CWaitingModelList {
public:
    const std::vector<std::string>& Waiting() const { return m_modelNames; }

private:
    std::vector<std::string> m_modelNames;
};

class CActorPickNode {
public:
    bool HasChildren() const { return m_children[0] != nullptr; }
    size_t EntryCount() const { return m_entries.size(); }

private:
    std::array<std::unique_ptr<CActorPickNode>, 4> m_children;
    std::vector<const void*> m_entries;  // the actors in this node's square
};

class CPathFinder {
public:
    size_t CellCount() const { return m_cells.size(); }

private:
    std::vector<int> m_cells;  // the last search's cells
};
