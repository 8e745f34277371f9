#pragma once
// The pictures the balloons and title boxes draw: interface pictures (named
// under the default interface folder, found through the skin and language
// folders) and guild emblem files. The resource manager answers unless
// something is installed with shell::Install<IBalloonPictures>() (the
// balloon tests install their own pictures).
#include <string>

class CBitmapRes;

class IBalloonPictures {
public:
    virtual ~IBalloonPictures() = default;
    virtual bool Exists(const std::string& name) = 0;
    // A name containing ".bmp" is an interface picture, any other an emblem
    // file; null when it cannot be loaded.
    virtual CBitmapRes* Picture(const std::string& name) = 0;
};

IBalloonPictures& BalloonPictures();

// The default interface folder ("유저인터페이스\") and a picture in it.
std::string UiPicturePath(const char* file);
