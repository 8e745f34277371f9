OptionInfoList["WIDTH"] = 800
OptionInfoList["SkinName"] = "<Basic Skin>"
OptionInfoList["Outdoor_ViewLatitude"] = -45.000000
