00001   ARCATA-AP                 -6    0       1      40.98     -16
00002   SANTA-ROSA(AWOS)          -8    0       2      38.51     -18
00003   OAKLAND-METRO-AP          -5    0       3      37.72     -15
00004   SAN-JOSE-REID-HILLV       -8    0       4      37.33     -18
00005   SANTA-MARIA-PUBLIC-AP     -8    0       5      34.92     -18
00006   TORRANCE-MUNI-AP           1    0       6      33.80      10
00007   SAN-DIEGO-LINDBERGH-FIEL  10    0       7      32.73       1
00008   FULLERTON-MUNICIPAL        1    0       8      33.87      11
00009   BURBANK-GLENDALE-PASADEN   1    0       9      34.20      12
00010   RIVERSIDE-MUNI             1    0      10      33.95      13
00011   RED-BLUFF-MUNI-AP         -4    0      11      40.15     -14
00012   SACRAMENTO-EXECUTIVE-AP   -4    0      12      38.50      -1
00013   FRESNO-YOSEMITE-IAP       -3    0      13      36.78     -13
00014   PALMDALE-AP                2    0      14      34.63      14
00015   PALM-SPRINGS-IAP           2    0      15      33.83      15
00016   BLUE-CANYON-AP            -9    0      16      39.30     -19
90001   LOS ANGELES                1    0       8      33.97      11
90004   LOS ANGELES                1    0       9      34.08      12
90012   LOS ANGELES                1    0       9      34.06      12
90016   LOS ANGELES                1    0       8      34.03      11
90021   LOS ANGELES                1    0       9      34.03      12
90025   LOS ANGELES                1    0       6      34.05      10
90033   LOS ANGELES                1    0       9      34.05      12
90045   LOS ANGELES                1    0       6      33.96      10
90047   LOS ANGELES                1    0       8      33.96      11
90063   LOS ANGELES                1    0       9      34.05      12
90094   LOS ANGELES                1    0       6      33.79      10
90201   BELL                       1    0       8      33.97      11
90211   BEVERLY HILLS              1    0       9      34.07      12
90240   DOWNEY                     1    0       8      33.96      11
90255   HUNTINGTON PARK            1    0       8      33.98      11
90272   PACIFIC PALISADES          1    0       6      34.05      10
90291   VENICE                     1    0       6      33.99      10
90302   INGLEWOOD                  1    0       8      33.98      11
90404   SANTA MONICA               1    0       6      34.03      10
90505   TORRANCE                   1    0       6      33.81      10
90621   BUENA PARK                 1    0       8      33.88      11
90640   MONTEBELLO                 1    0       9      34.01      12
90701   ARTESIA                    1    0       8      33.87      11
90704   AVALON                     1    0       6      33.37      10
90716   HAWAIIAN GARDENS           1    0       8      33.83      11
90742   SUNSET BEACH               1    0       6      33.72      10
90802   LONG BEACH                 1    0       6      33.77      10
90804   LONG BEACH                 1    0       6      33.78      10
90808   LONG BEACH                 1    0       8      33.82      11
90822   LONG BEACH                 1    0       6      33.78      10
91011   LA CANADA FLINTRIDGE      -9    0      16      34.21     -19
91101   PASADENA                   1    0       9      34.15      12
91203   GLENDALE                   1    0       9      34.15      12
91304   CANOGA PARK                1    0       9      34.22      12
91335   RESEDA                     1    0       9      34.20      12
91356   TARZANA                    1    0       9      34.16      12
91387   SANTA CLARITA              1    0       9      34.42      12
91504   BURBANK                    1    0       9      34.20      12
91505   BURBANK                    1    0       9      34.17      12
91606   NORTH HOLLYWOOD            1    0       9      34.19      12
91701   ALTA LOMA                  1    0      10      34.13      13
91733   SOUTH EL MONTE             1    0       9      34.05      12
91737   ALTA LOMA                  1    0      10      34.15      13
91764   ONTARIO                    1    0      10      34.08      13
91766   POMONA                     1    0       9      34.05      12
91791   WEST COVINA                1    0       9      34.06      12
91901   ALPINE                     2    0      14      32.82      14
91902   BONITA                    10    0       7      32.66       1
91913   CHULA VISTA               10    0       7      32.64       1
91916   DESCANSO                   2    0      14      32.89      14
91942   LA MESA                   10    0       7      32.78       1
91963   POTRERO                    2    0      14      32.62      14
91977   SPRING VALLEY              1    0      10      32.72      13
92004   BORREGO SPRINGS            2    0      15      33.18      15
92007   CARDIFF BY THE SEA        10    0       7      33.03       1
92024   ENCINITAS                 10    0       7      33.05       1
92025   ESCONDIDO                  1    0      10      33.11      13
92055   CAMP PENDLETON            10    0       7      33.02       1
92059   PALA                       2    0      14      33.37      14
92061   PAUMA VALLEY               1    0      10      33.31      13
92067   RANCHO SANTA FE           10    0       7      33.02       1
92082   VALLEY CENTER              1    0      10      33.26      13
92084   VISTA                     10    0       7      33.21       1
92101   SAN DIEGO                 10    0       7      32.72       1
92102   SAN DIEGO                 10    0       7      32.71       1
92105   SAN DIEGO                 10    0       7      32.74       1
92109   SAN DIEGO                 10    0       7      32.79       1
92113   SAN DIEGO                 10    0       7      32.70       1
92117   SAN DIEGO                 10    0       7      32.82       1
92120   SAN DIEGO                 10    0       7      32.79       1
92124   SAN DIEGO                 10    0       7      32.82       1
92134   SAN DIEGO                 10    0       7      32.56       1
92140   SAN DIEGO                 10    0       7      32.74       1
92145   SAN DIEGO                  1    0      10      32.89      13
92155   SAN DIEGO                 10    0       7      32.67       1
92203   INDIO                      2    0      15      33.75      15
92211   PALM DESERT                2    0      15      33.76      15
92225   BLYTHE                     2    0      15      33.63      15
92230   CABAZON                    2    0      15      33.91      15
92233   CALIPATRIA                 2    0      15      33.13      15
92239   DESERT CENTER              2    0      15      33.83      15
92241   DESERT HOT SPRINGS         2    0      15      33.90      15
92243   EL CENTRO                  2    0      15      32.78      15
92250   HOLTVILLE                  2    0      15      32.80      15
92252   JOSHUA TREE                2    0      14      34.18      14
92253   LA QUINTA                  2    0      15      33.68      15
92257   NILAND                     2    0      15      33.33      15
92262   PALM SPRINGS               2    0      15      33.84      15
92267   PARKER DAM                 2    0      15      34.29      15
92274   THERMAL                    2    0      15      33.47      15
92278   TWENTYNINE PALMS           2    0      14      34.36      14
92280   VIDAL                      2    0      15      34.14      15
92282   WHITE WATER                2    0      15      33.94      15
92301   ADELANTO                   2    0      14      34.64      14
92309   BAKER                      2    0      14      35.27      14
92322   CEDARPINES PARK           -9    0      16      34.84     -19
92324   COLTON                     1    0      10      34.06      13
92327   DAGGETT                    2    0      14      34.87      14
92342   HELENDALE                  2    0      14      34.76      14
92354   LOMA LINDA                 1    0      10      34.05      13
92363   NEEDLES                    2    0      14      34.81      14
92368   ORO GRANDE                 2    0      14      34.63      14
92384   SHOSHONE                   2    0      14      35.95      14
92399   YUCAIPA                    1    0      10      34.03      13
92404   SAN BERNARDINO            -9    0      16      34.15     -19
92501   RIVERSIDE                  1    0      10      33.99      13
92508   RIVERSIDE                  1    0      10      33.89      13
92518   MARCH AIR FORCE BASE       1    0      10      33.89      13
92543   HEMET                      1    0      10      33.74      13
92555   MORENO VALLEY              1    0      10      33.92      13
92571   PERRIS                     1    0      10      33.82      13
92587   SUN CITY                   1    0      10      33.69      13
92612   IRVINE                     1    0       8      33.65      11
92627   COSTA MESA                 1    0       6      33.65      10
92651   LAGUNA BEACH               1    0       6      33.54      10
92660   NEWPORT BEACH              1    0       6      33.63      10
92661   NEWPORT BEACH              1    0       6      33.60      10
92679   TRABUCO CANYON             1    0       8      33.64      11
92697   IRVINE                     1    0       6      33.64      10
92703   SANTA ANA                  1    0       8      33.75      11
92801   ANAHEIM                    1    0       8      33.84      11
92808   ANAHEIM                    1    0       8      33.86      11
92831   FULLERTON                  1    0       8      33.88      11
92840   GARDEN GROVE               1    0       8      33.79      11
92860   NORCO                      1    0      10      33.93      13
92866   ORANGE                     1    0       8      33.79      11
92883   CORONA                     1    0      10      33.77      13
92887   YORBA LINDA                1    0       8      33.88      11
93010   CAMARILLO                  1    0       6      34.23      10
93036   OXNARD                     1    0       6      34.23      10
93103   SANTA BARBARA              1    0       6      34.43      10
93105   SANTA BARBARA             -8    0       5      34.44     -18
93108   SANTA BARBARA             -8    0       5      34.43     -18
93202   ARMONA                    -3    0      13      36.31     -13
93212   CORCORAN                  -3    0      13      36.09     -13
93230   HANFORD                   -3    0      13      36.33     -13
93244   LEMON COVE                -3    0      13      36.42     -13
93252   MARICOPA                  -9    0      16      35.04     -19
93254   NEW CUYAMA                -8    0       4      34.96     -18
93256   PIXLEY                    -3    0      13      35.96     -13
93268   TAFT                      -3    0      13      35.16     -13
93280   WASCO                     -3    0      13      35.61     -13
93301   BAKERSFIELD               -3    0      13      35.38     -13
93304   BAKERSFIELD               -3    0      13      35.34     -13
93311   BAKERSFIELD               -3    0      13      35.20     -13
93401   SAN LUIS OBISPO           -8    0       5      35.26     -18
93405   SAN LUIS OBISPO           -8    0       5      35.28     -18
93407   SAN LUIS OBISPO           -8    0       5      35.35     -18
93427   BUELLTON                  -8    0       5      34.61     -18
93428   CAMBRIA                   -8    0       5      35.56     -18
93429   CASMALIA                  -8    0       5      34.84     -18
93433   GROVER BEACH              -8    0       5      35.12     -18
93434   GUADALUPE                 -8    0       5      34.96     -18
93436   LOMPOC                    -8    0       5      34.64     -18
93437   LOMPOC                    -8    0       5      34.73     -18
93442   MORRO BAY                 -8    0       5      35.37     -18
93444   NIPOMO                    -8    0       5      35.03     -18
93445   OCEANO                    -8    0       5      35.10     -18
93446   PASO ROBLES               -8    0       4      35.64     -18
93452   SAN SIMEON                -8    0       5      35.66     -18
93454   SANTA MARIA               -8    0       5      34.90     -18
93455   SANTA MARIA               -8    0       5      34.87     -18
93458   SANTA MARIA               -8    0       5      34.96     -18
93460   SANTA YNEZ                -8    0       5      34.63     -18
93465   TEMPLETON                 -8    0       4      35.54     -18
93501   MOJAVE                     2    0      14      35.05      14
93516   BORON                      2    0      14      35.03      14
93524   EDWARDS                    2    0      14      35.29      14
93527   INYOKERN                  -9    0      16      35.73     -19
93536   LANCASTER                  2    0      14      34.73      14
93550   PALMDALE                  -9    0      16      34.57     -19
93551   PALMDALE                   2    0      14      34.61      14
93554   RANDSBURG                  2    0      14      35.41      14
93610   CHOWCHILLA                -3    0      13      37.10     -13
93618   DINUBA                    -3    0      13      36.54     -13
93620   DOS PALOS                 -4    0      12      37.03      -1
93623   FISH CAMP                 -9    0      16      37.46     -19
93630   KERMAN                    -3    0      13      36.72     -13
93645   O NEALS                   -3    0      13      37.15     -13
93652   RAISIN                    -3    0      13      36.60     -13
93667   TOLLHOUSE                 -3    0      13      36.98     -13
93704   FRESNO                    -3    0      13      36.79     -13
93721   FRESNO                    -3    0      13      36.73     -13
93727   FRESNO                    -3    0      13      36.75     -13
93901   SALINAS                   -5    0       3      36.67     -15
93927   GREENFIELD                -5    0       3      36.30     -15
94010   BURLINGAME                -5    0       3      37.57     -15
94022   LOS ALTOS                 -8    0       4      37.38     -18
94038   MOSS BEACH                -5    0       3      37.52     -15
94041   MOUNTAIN VIEW             -8    0       4      37.39     -18
94080   SOUTH SAN FRANCISCO       -5    0       3      37.65     -15
94089   SUNNYVALE                 -8    0       4      37.41     -18
94102   SAN FRANCISCO             -5    0       3      37.78     -15
94112   SAN FRANCISCO             -5    0       3      37.72     -15
94124   SAN FRANCISCO             -5    0       3      37.73     -15
94128   SAN FRANCISCO             -5    0       3      37.62     -15
94301   PALO ALTO                 -8    0       4      37.44     -18
94306   PALO ALTO                 -8    0       4      37.42     -18
94402   SAN MATEO                 -5    0       3      37.55     -15
94503   AMERICAN CANYON           -8    0       2      38.17     -18
94519   CONCORD                   -4    0      12      37.98      -1
94541   HAYWARD                   -5    0       3      37.67     -15
94551   LIVERMORE                 -4    0      12      37.68      -1
94559   NAPA                      -8    0       2      38.29     -18
94572   RODEO                     -5    0       3      38.03     -15
94588   PLEASANTON                -4    0      12      37.69      -1
94599   YOUNTVILLE                -8    0       2      38.40     -18
94602   OAKLAND                   -5    0       3      37.80     -15
94612   OAKLAND                   -5    0       3      37.81     -15
94621   OAKLAND                   -5    0       3      37.75     -15
94707   BERKELEY                  -5    0       3      37.89     -15
94922   BODEGA                    -6    0       1      38.35     -16
94924   BOLINAS                   -5    0       3      37.91     -15
94931   COTATI                    -8    0       2      38.33     -18
94947   NOVATO                    -8    0       2      38.10     -18
94954   PETALUMA                  -8    0       2      38.24     -18
94963   SAN GERONIMO              -5    0       3      38.01     -15
95013   COYOTE                    -8    0       4      37.19     -18
95018   FELTON                    -5    0       3      37.06     -15
95032   LOS GATOS                 -8    0       4      37.24     -18
95045   SAN JUAN BAUTISTA         -8    0       4      36.83     -18
95054   SANTA CLARA               -8    0       4      37.39     -18
95112   SAN JOSE                  -8    0       4      37.35     -18
95119   SAN JOSE                  -8    0       4      37.23     -18
95124   SAN JOSE                  -8    0       4      37.26     -18
95127   SAN JOSE                  -8    0       4      37.37     -18
95128   SAN JOSE                  -8    0       4      37.32     -18
95133   SAN JOSE                  -8    0       4      37.37     -18
95139   SAN JOSE                  -8    0       4      37.23     -18
95192   SAN JOSE                  -8    0       4      37.19     -18
95209   STOCKTON                  -4    0      12      38.04      -1
95237   LOCKEFORD                 -4    0      12      38.16      -1
95303   BALLICO                   -4    0      12      37.47      -1
95326   HUGHSON                   -4    0      12      37.59      -1
95335   LONG BARN                 -9    0      16      38.12     -19
95348   MERCED                    -4    0      12      37.34      -1
95367   RIVERBANK                 -4    0      12      37.73      -1
95386   WATERFORD                 -4    0      12      37.65      -1
95401   SANTA ROSA                -8    0       2      38.44     -18
95403   SANTA ROSA                -8    0       2      38.48     -18
95407   SANTA ROSA                -8    0       2      38.40     -18
95410   ALBION                    -6    0       1      39.22     -16
95417   BRANSCOMB                 -6    0       1      39.67     -16
95422   CLEARLAKE                 -8    0       2      38.96     -18
95427   COMPTCHE                  -6    0       1      39.24     -16
95436   FORESTVILLE               -8    0       2      38.50     -18
95437   FORT BRAGG                -6    0       1      39.44     -16
95443   GLENHAVEN                 -8    0       2      39.03     -18
95449   HOPLAND                   -8    0       2      38.96     -18
95454   LAYTONVILLE               -8    0       2      39.75     -18
95459   MANCHESTER                -6    0       1      39.00     -16
95462   MONTE RIO                 -6    0       1      38.47     -16
95464   NICE                      -8    0       2      39.13     -18
95468   POINT ARENA               -6    0       1      38.90     -16
95476   SONOMA                    -8    0       2      38.28     -18
95492   WINDSOR                   -8    0       2      38.54     -18
95497   THE SEA RANCH             -6    0       1      38.73     -16
95501   EUREKA                    -6    0       1      40.79     -16
95503   EUREKA                    -6    0       1      40.76     -16
95514   BLOCKSBURG                -8    0       2      40.33     -18
95521   ARCATA                    -6    0       1      40.87     -16
95524   BAYSIDE                   -6    0       1      40.82     -16
95528   CARLOTTA                  -6    0       1      40.49     -16
95540   FORTUNA                   -6    0       1      40.58     -16
95548   KLAMATH                   -6    0       1      41.52     -16
95552   MAD RIVER                 -8    0       2      40.39     -18
95555   ORICK                     -6    0       1      41.30     -16
95562   RIO DELL                  -6    0       1      40.49     -16
95563   SALYER                    -8    0       2      40.89     -18
95565   SCOTIA                    -6    0       1      40.46     -16
95570   TRINIDAD                  -6    0       1      41.08     -16
95602   AUBURN                    -4    0      11      38.98     -14
95616   DAVIS                     -4    0      12      38.55      -1
95620   DIXON                     -4    0      12      38.43      -1
95637   GUINDA                    -4    0      12      38.83      -1
95650   LOOMIS                    -4    0      11      38.82     -14
95667   PLACERVILLE               -4    0      12      38.72      -1
95668   PLEASANT GROVE            -4    0      11      38.83     -14
95681   SHERIDAN                  -4    0      11      39.00     -14
95689   VOLCANO                   -9    0      16      38.47     -19
95693   WILTON                    -4    0      12      38.38      -1
95715   EMIGRANT GAP              -9    0      16      39.28     -19
95728   SODA SPRINGS              -9    0      16      39.31     -19
95746   GRANITE BAY               -4    0      11      38.74     -14
95814   SACRAMENTO                -4    0      12      38.58      -1
95818   SACRAMENTO                -4    0      12      38.56      -1
95822   SACRAMENTO                -4    0      12      38.51      -1
95831   SACRAMENTO                -4    0      12      38.49      -1
95912   ARBUCKLE                  -4    0      11      38.97     -14
95916   BERRY CREEK               -9    0      16      39.66     -19
95919   BROWNSVILLE               -4    0      11      39.45     -14
95935   DOBBINS                   -4    0      11      39.38     -14
95946   PENN VALLEY               -4    0      11      39.21     -14
95955   MAXWELL                   -4    0      11      39.28     -14
95959   NEVADA CITY               -9    0      16      39.30     -19
95963   ORLAND                    -4    0      11      39.76     -14
95969   PARADISE                  -4    0      11      39.75     -14
95977   SMARTVILLE                -4    0      11      39.19     -14
95988   WILLOWS                   -4    0      11      39.50     -14
96001   REDDING                   -4    0      11      40.57     -14
96003   REDDING                   -4    0      11      40.64     -14
96022   COTTONWOOD                -4    0      11      40.36     -14
96023   DORRIS                    -9    0      16      41.96     -19
96044   HORNBROOK                 -9    0      16      41.93     -19
96055   LOS MOLINOS               -4    0      11      40.04     -14
96067   MOUNT SHASTA              -9    0      16      41.32     -19
96073   PALO CEDRO                -4    0      11      40.56     -14
96080   RED BLUFF                 -4    0      11      40.18     -14
96105   CHILCOOT                  -9    0      16      39.86     -19
96119   MADELINE                  -9    0      16      41.02     -19
96134   TULELAKE                  -9    0      16      41.87     -19
96150   SOUTH LAKE TAHOE          -9    0      16      38.91     -19
