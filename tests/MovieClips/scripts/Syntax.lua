function Init(
