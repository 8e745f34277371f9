#pragma once
// STAND-IN for the hallucination copy of a player character until the
// copies are built: it takes the look (all eight layers, the imf file and
// both palettes) of the character it copies and is drawn like one; it
// stands and never walks or answers messages of its own.
#include "actors/pc.h"

class CHalluPC : public CPc {
public:
    explicit CHalluPC(const CPc& original)
    {
        m_id = original.m_id;
        m_job = original.m_job;
        m_sex = original.m_sex;
        m_head = original.m_head;
        m_effectState = original.m_effectState;
        m_imfName = original.m_imfName;
        m_headPalette = original.m_headPalette;
        m_headPaletteName = original.m_headPaletteName;
        m_bodyPalette = original.m_bodyPalette;
        m_paletteName = original.m_paletteName;
        LoadActLayers(original.GetActLayerNames());
        LoadSprLayers(original.GetSprLayerNames());
        SetActName(original.GetActLayerName(kPcBody));
        SetSprName(original.GetSprLayerName(kPcBody));
    }
};
