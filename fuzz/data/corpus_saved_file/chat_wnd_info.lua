CanDragWnd = 1
ChatSubWnd_1 = {
  TabState = "On",
  Name = "General",
  Option = { 1, 0, 1, 1 },
  x = 0, y = 0, w = 0, h = 0
}
