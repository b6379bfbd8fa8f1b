# The function panel from the Tools > Functions menu: a fraction shown
# beside its value, the roots of a quadratic, and the total and average of
# selected rows, which are released afterwards.
push 2.75
click mnutoolsfraction
dump
#=> {"depth":1,"values":[2.75],"rows":["","","","","","2.75  <-   2  3/ 4"],"message":"Ready"}
click btnclear
push 1
push -3
push 2
click mnutoolsquadratic
dump
#=> {"depth":5,"values":[1,2,2,-3,1],"rows":["","1","-3","2","2   <--x1","1   <--x2"],"message":"Ready"}
select 1 3
click mnutoolsaverage
dump
#=> {"depth":7,"values":[1.5,3,1,2,2,-3,1],"selected":[],"message":"Ready"}
push 32768
click mnutoolsfactorial
dump
#=> {"depth":8,"values":[32768,1.5,3,1,2,2,-3,1],"message":"Factorial: Overflow","beeps":1}
