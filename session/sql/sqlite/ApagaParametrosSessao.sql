delete from talus.talus_session where name GLOB '[*]BDE[*]*'
