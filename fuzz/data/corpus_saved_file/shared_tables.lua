Shared.n = Counter + 1 Alias = Shared OptionInfoList.Nested[3] = Shared Cycle = {} Cycle.self = Cycle function F() end OptionInfoList.Tag = F
