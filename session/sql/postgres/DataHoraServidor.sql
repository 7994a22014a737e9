select localtimestamp(0) as "Data"
