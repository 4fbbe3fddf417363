beforeFailure = 1
local marker = "set"
error("top level failure")
afterFailure = 1
