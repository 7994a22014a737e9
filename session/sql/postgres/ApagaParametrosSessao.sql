delete from talus.talus_session where name like '*BDE*%'
