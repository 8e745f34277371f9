#pragma once
// STAND-IN for the hallucination copy of a player character until the
// copies are built: it takes the look (all eight layers, the imf file and
// both palettes) of the character it copies and is drawn like one; it
// stands and never walks or answers messages of its own.
#include "actors/pc.h"
#include "shell/stand_in_kind.h"

class CHalluPC : public CPc {
public:
    explicit CHalluPC(const CPc& model)
    {
        static const StandInKind kind("hallucination copies (they stand still)");
        kind.Reach();
        m_id = model.m_id;
        m_job = model.m_job;
        m_sex = model.m_sex;
        m_head = model.m_head;
        m_effectState = model.m_effectState;
        m_imfName = model.m_imfName;
        m_headPalette = model.m_headPalette;
        m_headPaletteName = model.m_headPaletteName;
        m_bodyPalette = model.m_bodyPalette;
        m_paletteName = model.m_paletteName;
        LoadActLayers(model.GetActLayerNames());
        LoadSprLayers(model.GetSprLayerNames());
        SetActName(model.GetActLayerName(kPcBody));
        SetSprName(model.GetSprLayerName(kPcBody));
    }
};
