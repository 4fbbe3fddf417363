includedValue = 17
