#pragma once
// Stand-in for the models waiting for the model-loading thread until that
// thread is built: it exists and is empty.
#include <string>
#include <vector>

class CWaitingModelList {
public:
    const std::vector<std::string>& Waiting() const { return m_modelNames; }

private:
    std::vector<std::string> m_modelNames;
};
