select * from talus.talus_session where name like '*BDE*%' order by n_value
