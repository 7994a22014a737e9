select now_local() as "Data"
