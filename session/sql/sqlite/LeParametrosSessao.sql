select * from talus.talus_session where name GLOB '[*]BDE[*]*' order by n_value
