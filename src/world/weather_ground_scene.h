#pragma once
// The ground's scene from the weather manager's light colours and the blind
// mark the actor state code keeps for the user's own character (the client
// passes the models' mark, so that ground and models follow one flag).
#include "world/ground/ground_scene.h"
#include "world/weather_mgr.h"

class CWeatherGroundScene final : public IGroundScene {
public:
    CWeatherGroundScene(const CWeatherMgr& weather, const bool& userBlind) : m_weather(weather), m_userBlind(userBlind) {}

    const float* BlendedColor() const override { return m_weather.m_blendedColor; }
    const float* AmbientColor() const override { return m_weather.m_ambientColor; }
    bool IsUserBlind() const override { return m_userBlind; }

private:
    const CWeatherMgr& m_weather;
    const bool& m_userBlind;
};
